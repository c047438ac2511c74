// The application folder, in which paths are found whatever their letter case.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tolva {

class Folder {
 public:
  explicit Folder(const std::filesystem::path& root);

  /// The file that a relative path such as "content/Cover.yaml" names. No path leads outside,
  /// and none to what is not a plain file or is larger than its kind's limit (file_limits.hpp).
  std::optional<std::filesystem::path> find(std::string_view path) const;
  /// The whole of that file.
  std::optional<std::string> read(std::string_view path) const;

 private:
  using Listing = std::map<std::string, std::filesystem::path>;
  const Listing& listing(const std::filesystem::path& directory) const;

  std::filesystem::path root_;
  mutable std::map<std::filesystem::path, Listing> listings_;
};

std::string lower_case(std::string_view text);

}  // namespace tolva
