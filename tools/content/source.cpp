#include "content/source.hpp"

#include <algorithm>
#include <sstream>

namespace tolva::content {

void read_entries(const std::filesystem::path& file, Report& report, const EntryReader& read) {
  YAML::Node entries;
  try {
    entries = YAML::LoadFile(file);
  } catch (const YAML::Exception& error) {
    report.add({file, std::max(1, error.mark.line + 1)}, error.msg);
  }
  if (entries.IsNull()) return;
  if (!entries.IsMap()) return report.add({file}, "expected entries of the form \"name: ...\"");

  for (const auto& entry : entries) {
    const Place place{file, entry.first.Mark().line + 1};
    try {
      if (entry.second.IsNull()) throw Mistake(entry.first, "nothing follows this name");
      read(text_of(entry.first), entry.second, place);
    } catch (const Mistake& mistake) {
      report.add({file, mistake.line}, mistake.what());
    }
  }
}

std::string text_of(const YAML::Node& node) {
  if (!node.IsScalar()) throw Mistake(node, "expected a text");
  return node.Scalar();
}

double number_of(const YAML::Node& node, double least, double most) {
  double number = 0;
  if (YAML::convert<double>::decode(node, number) && number >= least && number <= most) {
    return number;
  }
  std::ostringstream why;
  why << "expected a number from " << least << " to " << most;
  throw Mistake(node, why.str());
}

void check_keys(const YAML::Node& map, std::initializer_list<std::string> needed,
                std::initializer_list<std::string> optional) {
  if (!map.IsMap()) throw Mistake(map, "expected keys and values");
  for (const auto& entry : map) {
    const std::string key = text_of(entry.first);
    if (std::ranges::count(needed, key) + std::ranges::count(optional, key) == 0) {
      throw Mistake(entry.first, "unknown key \"" + key + "\"");
    }
  }
  for (const std::string& key : needed) {
    if (!map[key]) throw Mistake(map, "\"" + key + "\" is missing");
  }
}

}  // namespace tolva::content
