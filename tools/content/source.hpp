// Checked access to the YAML of the recordings, in which one bad entry spoils only itself.
#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>

#include "content/report.hpp"

namespace tolva::content {

/// What is wrong with an entry.
struct Mistake : std::runtime_error {
  Mistake(const YAML::Node& node, const std::string& why)
      : std::runtime_error(why), line(node.Mark().line + 1) {}
  int line;
};

using EntryReader =
    std::function<void(const std::string& name, const YAML::Node& value, const Place& place)>;

/// An entry that could not be read, named as well as it could be.
struct Unreadable {
  std::string name;
  Place place;
};

/// Hands each entry of a file's top-level map to `read`, and reports what that throws. A file that
/// is no YAML is read entry by entry, so that a slip in one spoils only that one.
std::vector<Unreadable> read_entries(const std::filesystem::path& file, Report& report,
                                     const EntryReader& read);

std::string text_of(const YAML::Node& node);
double number_of(const YAML::Node& node, double least, double most);
/// Insists on a map that has all the `needed` keys, and no others but `optional` ones.
void check_keys(const YAML::Node& map, std::initializer_list<std::string> needed,
                std::initializer_list<std::string> optional = {});

}  // namespace tolva::content
