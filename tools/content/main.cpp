// tolva-content: lays out the application folder from the sources in course/.
#include <iostream>

#include "content/pictures.hpp"

int main() try {
  using namespace tolva::content;
  Report report;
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
