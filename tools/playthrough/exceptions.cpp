#include "playthrough/exceptions.hpp"

#include <yaml-cpp/yaml.h>

#include <algorithm>

namespace tolva::playthrough {

std::vector<Exception> read_exceptions(const std::filesystem::path& file) {
  std::vector<Exception> exceptions;
  for (const YAML::Node& entry : YAML::LoadFile(file.string())) {
    const auto text = [&](const std::string& key) {
      auto value = entry.IsMap() ? entry[key].as<std::string>("") : "";
      if (!value.empty()) return value;
      throw std::runtime_error(file.string() + ":" + std::to_string(entry.Mark().line + 1) +
                               ": an exception needs `" + key + "`");
    };
    text("because");
    exceptions.push_back({text("movie"), text("finding")});
  }
  return exceptions;
}

std::vector<std::string> unexcused(const std::vector<std::string>& findings,
                                   const std::string& stem,
                                   const std::vector<Exception>& exceptions) {
  std::vector<std::string> left = findings;
  std::vector<std::string> stale;
  for (const Exception& exception : exceptions) {
    if (exception.movie != stem) continue;
    const auto is_covered = [&](const std::string& finding) {
      return finding.find(exception.finding) != std::string::npos;
    };
    std::erase_if(left, is_covered);
    if (std::ranges::none_of(findings, is_covered)) {
      stale.push_back("an exception is no longer needed: " + exception.finding);
    }
  }
  left.insert(left.end(), stale.begin(), stale.end());
  return left;
}

}  // namespace tolva::playthrough
