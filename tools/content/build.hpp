// The whole content build: from the sources in course/ to the application folder.
#pragma once

#include <ostream>

#include "content/files.hpp"
#include "content/report.hpp"

namespace tolva::content {

struct Paths {
  fs::path course;
  fs::path app;
  fs::path cache;
  fs::path picture_set;
};

Report build(const Paths& paths, std::ostream& progress);
/// Only our own pictures, for whoever is drawing them. Nothing is removed.
Report build_art(const Paths& paths);

}  // namespace tolva::content
