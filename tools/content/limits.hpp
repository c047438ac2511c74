// Finds the files that the player would refuse for their size (timeline/file_limits.hpp), and
// blames the source that each came from.
#pragma once

#include "content/build.hpp"

namespace tolva::content {

/// Looks over the application folder once it is laid out.
void check_limits(const Paths& paths, Report& report);

}  // namespace tolva::content
