/*
 * Builds outlines as a list of steps: each call appends one and returns the same path, so calls
 * chain. The ready-made shapes are put together from these calls, a circle being a rounded box
 * with no straight sides left.
 */
#include "timeline/path.hpp"

namespace tolva {

Path& Path::move_to(Point to) {
  steps.push_back({Verb::move, {to}});
  return *this;
}

Path& Path::line_to(Point to) {
  steps.push_back({Verb::line, {to}});
  return *this;
}

Path& Path::curve_to(Point first_handle, Point second_handle, Point to) {
  steps.push_back({Verb::curve, {first_handle, second_handle, to}});
  return *this;
}

Path& Path::close() {
  steps.push_back({Verb::close, {}});
  return *this;
}

Path Path::line(Point from, Point to) {
  Path path;
  path.move_to(from).line_to(to);
  return path;
}

Path Path::rounded(Rect box, double radius) {
  constexpr double handle = 0.4477;  // From the corner, for the curve closest to a quarter circle.
  // Neighbouring corners must not overlap: a 100 by 20 box asked for radius 30 gets 10.
  radius = std::min({radius, box.width / 2, box.height / 2});
  Path path;
  // Without curves a painter can tell a plain box, and fill it many times as quickly.
  if (!(radius > 0)) {
    return path.move_to(box.at(0, 0))
        .line_to(box.at(1, 0))
        .line_to(box.at(1, 1))
        .line_to(box.at(0, 1))
        .close();
  }
  // `back` and `ahead` are unit directions leading away from the corner, along the side just drawn
  // and the side to come.
  const auto turn = [&](Point corner, Point back, Point ahead) {
    path.line_to(corner + back * radius)
        .curve_to(corner + back * (radius * handle), corner + ahead * (radius * handle),
                  corner + ahead * radius);
  };
  // Starts where the last turn, at the top left, will end.
  path.move_to({box.x + radius, box.y});
  turn(box.at(1, 0), {-1, 0}, {0, 1});
  turn(box.at(1, 1), {0, -1}, {-1, 0});
  turn(box.at(0, 1), {1, 0}, {0, -1});
  turn(box.at(0, 0), {0, 1}, {1, 0});
  path.close();
  return path;
}

Path Path::circle(Point centre, double radius) {
  return rounded(Rect::around(centre, {2 * radius, 2 * radius}), radius);
}

}  // namespace tolva
