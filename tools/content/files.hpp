// Reading sources, and writing outputs so that nobody ever sees half a file or a stale one.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolva::content {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file);
/// Replaces the file in one step, and leaves it untouched if it holds `bytes` already.
void write_file(const fs::path& file, std::string_view bytes);
/// The files with an extension such as ".svg" at any depth, sorted. The folder need not exist.
std::vector<fs::path> files_under(const fs::path& folder, std::string_view extension);

/// A folder that is to hold what this run writes to it, and nothing else.
class Output {
 public:
  explicit Output(fs::path folder);

  void write(const std::string& name, std::string_view bytes);
  void remove_stale() const;

 private:
  fs::path folder_;
  std::set<fs::path> written_;
};

/// A new, empty folder that goes when the object goes.
class Scratch {
 public:
  Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch();

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }

 private:
  fs::path path_;
};

}  // namespace tolva::content
