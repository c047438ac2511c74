/*
 * Reads and writes whole files, and keeps folders in step with a run. Output notes each path it
 * writes, so `remove_stale` must come after the last write, or it deletes files that are still to
 * be written. Failures to open, write or create are thrown as exceptions.
 */
#include "content/files.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolva::content {

std::string read_file(const fs::path& file) {
  const std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

void write_file(const fs::path& file, std::string_view bytes) {
  if (fs::exists(file) && read_file(file) == bytes) return;
  // The draft lies in the same folder as the file, so the rename stays within one file system and
  // replaces the old file at once.
  fs::create_directories(file.parent_path());
  // No two threads share an id, even in different builds.
  const fs::path draft = file.string() + "." + std::to_string(gettid()) + ".draft";
  std::ofstream stream(draft, std::ios::binary);
  stream << bytes;
  // Closing flushes what is still buffered, so the check must come after it to notice a full disk.
  stream.close();
  if (!stream) throw std::runtime_error("cannot write " + file.string());
  fs::rename(draft, file);
}

std::vector<fs::path> files_under(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry);
  }
  // Folders are listed in no fixed order; sorting gives the same result on every run.
  std::ranges::sort(files);
  return files;
}

Output::Output(fs::path folder) : folder_(std::move(folder)) {
  fs::create_directories(folder_);
}

void Output::write(const std::string& name, std::string_view bytes) {
  write_file(folder_ / name, bytes);
  written_.insert(folder_ / name);
}

void Output::remove_stale() const {
  for (const auto& entry : fs::directory_iterator(folder_)) {
    if (!written_.contains(entry.path())) fs::remove(entry.path());
  }
}

Scratch::Scratch() {
  std::string pattern = fs::temp_directory_path() / "tolva-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  // `mkdtemp` has replaced the X's in `pattern` with the name it chose.
  path_ = pattern;
}

Scratch::~Scratch() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace tolva::content
