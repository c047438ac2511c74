// An application folder of a test's own, which goes when the test ends.
#pragma once

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "timeline/folder.hpp"

namespace tolva::testing {

class ScratchFolder {
 public:
  ScratchFolder(std::initializer_list<const char*> folders = {}) {
    std::string name = std::filesystem::temp_directory_path() / "tolva-test-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
    root_ = name;
    for (const char* folder : folders) std::filesystem::create_directory(root_ / folder);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() { std::filesystem::remove_all(root_); }

  const std::filesystem::path& root() const { return root_; }
  /// Where a file may be written.
  std::filesystem::path operator/(const std::string& path) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    return root_ / path;
  }
  void write(const std::string& path, const std::string& bytes) const {
    std::ofstream(*this / path, std::ios::binary) << bytes;
  }
  /// The whole file, whatever its size, or nothing if there is none.
  std::string read(const std::string& path) const { return bytes_of(root_ / path); }
  static std::string bytes_of(const std::filesystem::path& file) {
    std::ostringstream bytes;
    if (const std::ifstream stream(file, std::ios::binary); stream) bytes << stream.rdbuf();
    return std::move(bytes).str();
  }

 private:
  std::filesystem::path root_;
};

/// A file with some bytes changed and, for every other seed, its end cut off.
inline std::string damaged(std::string bytes, unsigned seed) {
  std::mt19937 random(seed);
  for (unsigned i = 0; i <= seed; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
  if (seed % 2 == 1) bytes.resize(random() % bytes.size());
  return bytes;
}

}  // namespace tolva::testing
