/*
 * Reads a list of accepted findings from a YAML file and takes them out of the findings of a
 * movie. read_exceptions gives the list for all movies, and unexcused applies the entries for one
 * of them, adding a finding of its own for each entry that matches nothing.
 */
#include "playthrough/exceptions.hpp"

#include <algorithm>

#include "movie/node.hpp"
#include "timeline/folder.hpp"

namespace tolva::playthrough {

std::vector<Exception> read_exceptions(const std::filesystem::path& file) {
  const auto yaml = Folder(file.parent_path()).read(file.filename().string());
  if (!yaml) throw std::runtime_error(file.string() + ": cannot be read");
  std::vector<Exception> exceptions;
  try {
    const Document document(*yaml);
    for (const Node& entry : document.root().items()) {
      const auto text = [&](const std::string& key) {
        std::string value = entry[key].text("");
        // An empty `finding` would be found within every string and so excuse everything.
        if (value.empty()) entry.fail("an exception needs `" + key + "`");
        return value;
      };
      // Called only for its check: an entry must give a reason, but the reason is not kept.
      text("because");
      exceptions.push_back({text("movie"), text("finding")});
    }
    document.root().refuse_unknown_keys();
  } catch (const Problem& problem) {
    throw std::runtime_error(file.string() + ":" + std::to_string(problem.line) + ": " +
                             problem.what());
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
    // Looks in findings, not in what is left: when two exceptions cover the same finding, the
    // first removes it, yet the second still counts as needed.
    if (std::ranges::none_of(findings, is_covered)) {
      stale.push_back("an exception is no longer needed: " + exception.finding);
    }
  }
  left.insert(left.end(), stale.begin(), stale.end());
  return left;
}

}  // namespace tolva::playthrough
