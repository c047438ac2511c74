// Points, boxes and transforms in stage units.
#pragma once

#include <algorithm>

namespace tolva {

struct Point {
  double x = 0;
  double y = 0;

  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  double width = 0;
  double height = 0;

  // A negative side counts as empty too, which the intersection of two boxes relies on.
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  static constexpr Rect around(Point centre, Size size) {
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
  }

  constexpr double right() const { return x + width; }
  constexpr double bottom() const { return y + height; }
  constexpr Point origin() const { return {x, y}; }
  constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
  constexpr Size size() const { return {width, height}; }
  constexpr bool empty() const { return size().empty(); }

  /// The point that lies the given fractions across and down the box.
  constexpr Point at(double across, double down) const {
    // The fractions are not clamped, so values outside 0 to 1 give points beyond the box.
    return {x + width * across, y + height * down};
  }
  constexpr Rect moved(Point by) const { return {x + by.x, y + by.y, width, height}; }
  constexpr Rect inset(double dx, double dy) const {
    // Both sides move in, hence twice. Insetting by more than half a side makes it negative, so
    // the box is empty; a negative inset grows it.
    return {x + dx, y + dy, width - 2 * dx, height - 2 * dy};
  }
  constexpr Rect inset(double by) const { return inset(by, by); }

  constexpr bool contains(Point p) const {
    // The right and bottom edges lie outside, so a point on the border between two adjoining boxes
    // is in just one: `stage_box` holds x = 0 but not x = 960.
    return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
  }
  constexpr bool contains(Rect other) const {
    // Edges may coincide here, unlike for a point, so a box contains itself.
    return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
  }
  constexpr bool overlaps(Rect other) const { return !(*this & other).empty(); }

  /// The smallest box that holds both; an empty box adds nothing.
  friend constexpr Rect operator|(Rect a, Rect b) {
    // Without these checks a default box, empty at (0, 0), would stretch the result to the origin.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const Point corner{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {corner.x, corner.y, std::max(a.right(), b.right()) - corner.x,
            std::max(a.bottom(), b.bottom()) - corner.y};
  }
  /// What both have in common.
  friend constexpr Rect operator&(Rect a, Rect b) {
    // Boxes that lie apart give a negative side: spans 0 to 10 and 20 to 30 give a corner at 20
    // and a width of -10, which `empty` reports.
    const Point corner{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {corner.x, corner.y, std::min(a.right(), b.right()) - corner.x,
            std::min(a.bottom(), b.bottom()) - corner.y};
  }
  friend constexpr bool operator==(Rect, Rect) = default;
};

/// An affine map: a point (x, y) goes to `x_axis * x + y_axis * y + shift`.
struct Transform {
  Point x_axis{1, 0};
  Point y_axis{0, 1};
  Point shift;

  constexpr Point operator()(Point p) const { return x_axis * p.x + y_axis * p.y + shift; }

  /// The upright box around the image of `box`.
  constexpr Rect operator()(Rect box) const {
    constexpr auto size = [](double v) { return v < 0 ? -v : v; };
    // The centre maps to the centre, and each side adds its absolute extent along both axes. With
    // axes (0, 1) and (-1, 0), a quarter turn, a 40 by 10 box becomes 10 by 40.
    return Rect::around((*this)(box.centre()),
                        {size(x_axis.x) * box.width + size(y_axis.x) * box.height,
                         size(x_axis.y) * box.width + size(y_axis.y) * box.height});
  }

  /// First `inner`, then `outer`.
  friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
    // The axes are directions, so they must not pick up the outer shift; the inner shift is a
    // point and takes the whole outer map.
    const Transform linear{outer.x_axis, outer.y_axis, {}};
    return {linear(inner.x_axis), linear(inner.y_axis), outer(inner.shift)};
  }
  friend constexpr bool operator==(const Transform&, const Transform&) = default;
};

inline constexpr Rect stage_box{0, 0, 960, 540};
// Convert a frame count to double before dividing by this integer: 36 frames last 1.5 seconds, not
// 1.
inline constexpr int frames_per_second = 24;

}  // namespace tolva
