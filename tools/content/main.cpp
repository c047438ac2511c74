// tolva-content: lays out the application folder, and lists all that is wrong with its sources.
#include <cstdlib>
#include <iostream>

#include "content/build.hpp"

namespace {

using namespace tolva::content;

// XDG_CACHE_HOME goes first if it is set and not empty, then .cache under HOME: a HOME of /home/me
// gives /home/me/.cache/tolva.
fs::path cache_folder() {
  const auto variable = [](const char* name) -> fs::path {
    const char* value = std::getenv(name);
    // A path cannot be made from a null pointer, so a variable that is not set reads as empty.
    return value != nullptr ? value : "";
  };
  const fs::path chosen = variable("XDG_CACHE_HOME");
  return (chosen.empty() ? variable("HOME") / ".cache" : chosen) / "tolva";
}

}  // namespace

// Exits with 0 if nothing is wrong, 1 if the sources have problems, and 2 for a wrong call or an
// exception that ended the build.
int main(int argc, char** argv) try {
  const bool art_only = argc == 2 && std::string_view(argv[1]) == "pictures";
  if (argc > 1 && !art_only) {
    std::cerr << "usage: tolva-content [pictures]\n";
    return 2;
  }
  const Paths paths{TOLVA_COURSE_DIR, TOLVA_APP_DIR, cache_folder(), TOLVA_PICTURE_SET};
  const Report report = art_only ? build_art(paths) : build(paths, std::cout);
  const auto problems = report.lines();
  for (const std::string& problem : problems) std::cerr << problem << '\n';
  if (!report.left_out().empty()) {
    std::cerr << "Until these are mended, the course starts without";
    for (const std::string& stem : report.left_out()) {
      // Compares addresses, not words, to leave the comma out before the first name; left_out()
      // must hand out the same list each time.
      std::cerr << (&stem == &report.left_out().front() ? " " : ", ") << stem;
    }
    std::cerr << ".\n";
  }
  return problems.empty() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "tolva-content: " << error.what() << '\n';
  return 2;
}
