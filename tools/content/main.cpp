// tolva-content: lays out the application folder from the sources in course/.
#include <iostream>

#include "content/pictures.hpp"
#include "content/recordings.hpp"

namespace {

std::filesystem::path cache_folder() {
  const auto variable = [](const char* name) -> std::filesystem::path {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  };
  const auto chosen = variable("XDG_CACHE_HOME");
  return (chosen.empty() ? variable("HOME") / ".cache" : chosen) / "tolva";
}

}  // namespace

int main(int argc, char**) try {
  using namespace tolva::content;
  Report report;
  if (argc == 1) {
    lay_out_recordings(read_scripts(fs::path(TOLVA_COURSE_DIR) / "recordings", report),
                       cache_folder(), TOLVA_APP_DIR, report, std::cout);
  }
  Pictures pictures(fs::path(TOLVA_COURSE_DIR) / "art", TOLVA_PICTURE_SET, report);
  Output output(fs::path(TOLVA_APP_DIR) / "pictures");
  for (const auto& name : pictures.own_names()) output.write(name + ".svg", *pictures.svg(name));
  output.remove_stale();
  for (const auto& line : report.lines()) std::cerr << line << '\n';
  return report.lines().empty() ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "tolva-content: " << error.what() << '\n';
  return 2;
}
