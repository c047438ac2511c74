/*
 * Turns the collected problems into lines of text that name their place, and tells whether a file
 * has any.
 */
#include "content/report.hpp"

#include <algorithm>

namespace tolva::content {

std::string to_string(const Place& place) {
  // Paths are compared as text alone: from /a/b, /a/b/c.yaml becomes c.yaml, but /a/x.yaml becomes
  // ../x.yaml and is printed in full.
  const auto near = place.file.lexically_relative(std::filesystem::current_path());
  const bool is_inside = !near.empty() && *near.begin() != "..";
  return (is_inside ? near : place.file).string() + ":" + std::to_string(place.line);
}

std::vector<std::string> Report::lines() const {
  std::vector<std::string> lines;
  for (const auto& [place, why] : problems_) lines.push_back(to_string(place) + ": " + why);
  return lines;
}

bool Report::concerns(const std::filesystem::path& file) const {
  return std::ranges::any_of(problems_,
                             [&](const auto& problem) { return problem.first.file == file; });
}

}  // namespace tolva::content
