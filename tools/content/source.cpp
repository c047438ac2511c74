#include "content/source.hpp"

#include <optional>
#include <sstream>

#include "content/advice.hpp"
#include "content/files.hpp"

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
  const auto read_map = [&](const Document& document) {
    const Node entries = document.root();
    if (entries.is("")) return;
    if (!entries.is_map()) return report.add({file}, "expected entries of the form \"name: ...\"");
    for (const Node& entry : entries.entries()) {
      const Place place{file, entry.line()};
      try {
        if (entry.is("")) entry.fail("nothing follows this name");
        read(entry.key(), entry, place);
      } catch (const Problem& problem) {
        report.add({file, problem.line}, problem.what());
        unreadable.push_back({entry.key(), place});
      }
    }
  };
  const std::string yaml = read_file(file);
  std::optional<Document> whole;
  try {
    whole.emplace(yaml);
  } catch (const Problem&) {
    // Read it again entry by entry, below.
  }
  if (whole) {
    read_map(*whole);
    return unreadable;
  }
  for (const std::string& entry : entries_in(yaml)) {
    try {
      read_map(Document(entry));  // Which reports what its entries throw: this is the parser's.
    } catch (const Problem& problem) {
      const Advice advice = advise(entry, problem, Keys::names);
      report.add({file, advice.line}, advice.words);
      const std::size_t first = entry.find_first_not_of('\n');
      const std::string name = entry.substr(first, entry.find(':', first) - first);
      unreadable.push_back({name, {file, static_cast<int>(first) + 1}});
    }
  }
  return unreadable;
}

}  // namespace tolva::content
