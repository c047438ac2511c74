// An outline made of straight lines and curves, for a Painter to fill or stroke.
#pragma once

#include <array>
#include <vector>

#include "timeline/geometry.hpp"

namespace tolva {

struct Path {
  enum class Verb { move, line, curve, close };
  struct Step {
    Verb verb;
    std::array<Point, 3> points;  ///< A curve uses all three, a move or a line the first.
  };
  std::vector<Step> steps;

  Path& move_to(Point to);
  Path& line_to(Point to);
  Path& curve_to(Point first_handle, Point second_handle, Point to);
  Path& close();

  static Path line(Point from, Point to);
  static Path rounded(Rect box, double radius);
  static Path circle(Point centre, double radius);
};

}  // namespace tolva
