#include "timeline/folder.hpp"

#include <fstream>
#include <sstream>

namespace tolva {

namespace fs = std::filesystem;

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
  std::error_code error;
  if (!fs::is_regular_file(found, error)) return std::nullopt;
  return found;
}

std::optional<std::string> Folder::read(std::string_view path) const {
  const auto found = find(path);
  if (!found) return std::nullopt;
  const std::ifstream file(*found, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return std::move(content).str();
}

}  // namespace tolva
