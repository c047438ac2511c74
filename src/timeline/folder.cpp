#include "timeline/folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "timeline/file_limits.hpp"

namespace tolva {

namespace fs = std::filesystem;

namespace {

/// Whether the file is a plain one within its limit. A folder, a device, a pipe or a loop of links
/// is none, and a pipe would keep whoever reads it waiting.
bool is_fit(const struct stat& status, std::size_t limit) {
  return S_ISREG(status.st_mode) && status.st_size >= 0 &&
         static_cast<std::size_t>(status.st_size) <= limit;
}

/// Reads all of a file that has `size` bytes, unless it turns out to have more.
bool read_all(int descriptor, std::size_t size, std::string& bytes) {
  bytes.resize(size + 1);  // Room for a byte more tells whether it has grown.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::read(descriptor, &bytes[done], bytes.size() - done);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return false;
    done += std::max<ssize_t>(count, 0);
  }
  bytes.resize(done);
  return done <= size;
}

/// The whole file, if it is fit. It is looked at again once it is open, since it may have been
/// changed in between, and refused if it grows while it is read.
std::optional<std::string> read_fit(const fs::path& file, std::size_t limit) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string bytes;
  struct stat status {};
  const bool is_read = fstat(descriptor, &status) == 0 && is_fit(status, limit) &&
                       read_all(descriptor, status.st_size, bytes);
  close(descriptor);
  return is_read ? std::optional(std::move(bytes)) : std::nullopt;
}

}  // namespace

const FileLimit& file_limit(std::string_view path) {
  const std::string extension = lower_case(fs::path(path).extension().string());
  const auto found = std::ranges::find(file_limits, extension, &FileLimit::extension);
  return found != file_limits.end() ? *found : other_files;
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return lower;
}

Folder::Folder(const fs::path& root) : root_(fs::absolute(root)) {}

const Folder::Listing& Folder::listing(const fs::path& directory) const {
  const auto [known, is_new] = listings_.try_emplace(directory);
  if (is_new) {
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
      const fs::path name = entry->path().filename();
      known->second.emplace(lower_case(name.string()), name);
    }
  }
  return known->second;
}

std::optional<fs::path> Folder::find(std::string_view path) const {
  // A listing holds neither ".." nor "/", which is what keeps every path inside the folder.
  fs::path found = root_;
  for (const fs::path& step : fs::path(lower_case(path))) {
    const Listing& names = listing(found);
    const auto name = names.find(step.string());
    if (name == names.end()) return std::nullopt;
    found /= name->second;
  }
  struct stat status {};
  if (stat(found.c_str(), &status) != 0 || !is_fit(status, file_limit(path).bytes)) {
    return std::nullopt;
  }
  return found;
}

std::optional<std::string> Folder::read(std::string_view path) const {
  const auto found = find(path);
  return found ? read_fit(*found, file_limit(path).bytes) : std::nullopt;
}

}  // namespace tolva
