#include "content/source.hpp"

#include "content/advice.hpp"
#include "content/files.hpp"

#include <algorithm>
#include <sstream>

namespace tolva::content {

namespace {

/// The entries of a top-level map, each with the lines that follow it. Each stands on lines of its
/// own number, after as many empty ones, so that what is read from it knows its line in the file.
std::vector<std::string> entries_in(const std::string& yaml) {
  std::vector<std::string> entries;
  std::istringstream lines(yaml);
  std::size_t before = 0;
  for (std::string line; std::getline(lines, line); ++before) {
    const bool begins = !line.empty() && line[0] != ' ' && line[0] != '#' && line[0] != '\t';
    if (begins || entries.empty()) entries.emplace_back(before, '\n');
    entries.back() += line + '\n';
  }
  return entries;
}

}  // namespace

std::vector<Unreadable> read_entries(const std::filesystem::path& file, Report& report,
                                     const EntryReader& read) {
  std::vector<Unreadable> unreadable;
  const auto read_map = [&](const YAML::Node& entries) {
    if (entries.IsNull()) return;
    if (!entries.IsMap()) return report.add({file}, "expected entries of the form \"name: ...\"");
    for (const auto& entry : entries) {
      const Place place{file, entry.first.Mark().line + 1};
      try {
        if (entry.second.IsNull()) throw Mistake(entry.first, "nothing follows this name");
        read(text_of(entry.first), entry.second, place);
      } catch (const Mistake& mistake) {
        report.add({file, mistake.line}, mistake.what());
        if (entry.first.IsScalar()) unreadable.push_back({entry.first.Scalar(), place});
      }
    }
  };
  const std::string yaml = read_file(file);
  try {
    read_map(YAML::Load(yaml));
    return unreadable;
  } catch (const YAML::Exception&) {
    // Read it again entry by entry, below.
  }
  for (const std::string& entry : entries_in(yaml)) {
    try {
      read_map(YAML::Load(entry));
    } catch (const YAML::Exception& error) {
      const Advice advice = advise(entry, std::max(1, error.mark.line + 1), error.msg, Keys::names);
      report.add({file, advice.line}, advice.words);
      const std::size_t first = entry.find_first_not_of('\n');
      const std::string name = entry.substr(first, entry.find(':', first) - first);
      unreadable.push_back({name, {file, static_cast<int>(first) + 1}});
    }
  }
  return unreadable;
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
