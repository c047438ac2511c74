/*
 * Turns a character into the strokes that write it, each a chain of points joined by straight
 * lines, and measures or cuts such a chain by its length. The tables for letters and digits build
 * each stroke by chaining steps on a pencil, which carries on from its last point and then becomes
 * a plain list of points. Curves are broken into short steps on the way, so the measuring and
 * cutting deal only with straight pieces. No state is kept between calls.
 */
#include "scene/strokes.hpp"

#include <cmath>
#include <numbers>

namespace tolva::scene {
namespace {

using namespace ruling;

double distance(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

/// Draws one stroke. Each step goes on from where the last one ended.
class Pencil {
 public:
  Pencil& to(double x, double y) {
    stroke_.push_back({x, y});
    return *this;
  }

  /// Round an oval, in degrees from three o'clock: anticlockwise if they rise.
  Pencil& round(Point centre, Size radii, double from, double until) {
    // The extra step keeps each one under five degrees and the divisor above zero, even when both
    // angles are equal: 90 to 270 gives 37 steps and 38 points.
    const int steps = static_cast<int>(std::abs(until - from) / 5) + 1;
    // The arc's own first point is added too, so a pencil that is elsewhere draws a straight line
    // to it. In u, the line from (0, 100) to (0, 38) comes about this way.
    for (int i = 0; i <= steps; ++i) {
      const double angle = std::lerp(from, until, 1.0 * i / steps) * std::numbers::pi / 180;
      to(centre.x + radii.width * std::cos(angle), centre.y + radii.height * std::sin(angle));
    }
    return *this;
  }

  // A cubic Bézier curve from the last point, so the stroke must already have one.
  Pencil& curve(Point first_handle, Point second_handle, Point end) {
    constexpr int steps = 20;
    // Copied, since adding points may move the vector's storage.
    const Point start = stroke_.back();
    for (int i = 1; i <= steps; ++i) {
      const double t = 1.0 * i / steps;
      const double u = 1 - t;
      stroke_.push_back(start * (u * u * u) + first_handle * (3 * u * u * t) +
                        second_handle * (3 * u * t * t) + end * (t * t * t));
    }
    return *this;
  }

  // Implicit, so that the tables below can list chained pencils where strokes are expected.
  operator Stroke() const { return stroke_; }

 private:
  Stroke stroke_;
};

Pencil from(double x, double y) {
  return Pencil().to(x, y);
}

Pencil round(Point centre, Size radii, double from, double until) {
  return Pencil().round(centre, radii, from, until);
}

// The shapes that families of letters share.

Pencil down(double x, double high, double low) {
  return from(x, high).to(x, low);
}

/// Of a, d, g and q: it begins like a c, near the top of the bowl and well left of the stem at
/// x = 88, so that its dot stands apart from the ring where the stem begins, even on the smallest
/// letters, whose dots are largest beside them.
Pencil left_bowl() {
  return from(56, 99.3)
      .curve({53, 99.9}, {50, middle}, {48, middle})
      .round({48, 50}, {48, 50}, 90, 270)
      .curve({66, base}, {80, 10}, {88, 26});
}

/// Of b and p.
Pencil right_bowl() {
  return from(0, 74)
      .curve({8, 90}, {22, middle}, {40, middle})
      .round({40, 50}, {48, 50}, 90, -90)
      .curve({22, base}, {8, 7}, {0, 20});
}

/// Of h, m and n: up from a stem at `x`, over and down.
Pencil arch(double x, double width) {
  // The oval peaks at 62 + 38 = 100, the middle line, whatever the width.
  return round({x + width / 2, 62}, {width / 2, 38}, 180, 0).to(x + width, base);
}

Pencil dot(double x) {
  // One unit long rather than a single point, so that the dot has a length to be drawn along.
  return down(x, 141, 140);
}

std::vector<Stroke> letter(char name) {
  // clang-format off
  switch (name) {
    case 'a': return {left_bowl(), down(88, middle, base)};
    case 'b': return {down(0, top, base), right_bowl()};
    // Stops 84 degrees short of a full turn, which leaves the opening on the right.
    case 'c': return {round({48, 50}, {48, 50}, 42, 318)};
    case 'd': return {left_bowl(), down(88, top, base)};
    // The bar is the line from (2, 52) to the first arc's start at (90, 52).
    case 'e': return {from(2, 52).round({46, 52}, {44, 48}, 0, 90).round({46, 50}, {46, 50}, 90, 322)};
    case 'f': return {round({56, 146}, {30, 34}, 40, 180).to(26, base), from(0, middle).to(64, middle)};
    case 'g': return {left_bowl(), from(88, middle).round({46, -30}, {42, 45}, 0, -150)};
    case 'h': return {down(0, top, base), arch(0, 80)};
    case 'i': return {down(0, middle, base), dot(0)};
    // The stem is at 48 so that the hook, turning left below it, ends at about x = 0.
    case 'j': return {from(48, middle).round({21, -42}, {27, 33}, 0, -141), dot(48)};
    case 'k': return {down(0, top, base), from(68, middle).to(2, 50).to(74, base)};
    case 'l': return {down(0, top, base)};
    case 'm': return {down(0, middle, base), arch(0, 66), arch(66, 66)};
    case 'n': return {down(0, middle, base), arch(0, 80)};
    case 'o': return {round({48, 50}, {48, 50}, 70, 430)};
    case 'p': return {down(0, middle, bottom), right_bowl()};
    case 'q': return {left_bowl(), down(88, middle, bottom)};
    case 'r': return {down(0, middle, base), round({38, 58}, {38, 42}, 180, 45)};
    case 's': return {round({37, 75}, {33, 25}, 30, 180).curve({4, 46}, {72, 56}, {72, 26})
                          .round({35, 26}, {37, 26}, 0, -155)};
    case 't': return {from(24, 150).round({50, 28}, {26, 28}, 180, 315), from(0, middle).to(64, middle)};
    case 'u': return {from(0, middle).round({40, 38}, {40, 38}, 180, 360), down(80, middle, base)};
    case 'v': return {from(0, middle).to(43, base).to(86, middle)};
    case 'w': return {from(0, middle).to(33, base).to(68, middle).to(103, base).to(136, middle)};
    case 'x': return {from(0, middle).to(80, base), from(80, middle).to(0, base)};
    case 'y': return {from(0, middle).to(46, base),
                      from(88, middle).to(27, -45).curve({19, -64}, {12, -73}, {0, bottom})};
    case 'z': return {from(2, middle).to(78, middle).to(0, base).to(80, base)};
    default: return {};
  }
  // clang-format on
}

std::vector<Stroke> digit(char name) {
  // clang-format off
  switch (name) {
    case '0': return {round({52, 90}, {52, 90}, 90, 450)};
    case '1': return {from(0, 146).to(40, top).to(40, base)};
    case '2': return {round({50, 134}, {46, 46}, 160, 0).curve({96, 92}, {40, 54}, {0, base}).to(102, base)};
    case '3': return {round({48, 139}, {46, 41}, 150, -95).round({48, 49}, {52, 49}, 95, -155)};
    case '4': return {from(82, top).to(0, 54).to(114, 54), down(82, top, base)};
    case '5': return {from(14, top).to(8, 98).round({46, 57}, {54, 57}, 134, -148), from(14, top).to(92, top)};
    case '6': return {from(82, top).curve({32, 178}, {0, 124}, {0, 54}).round({50, 54}, {50, 54}, 180, 525)};
    case '7': return {from(0, top).to(102, top).to(30, base)};
    // Ends close to where it began, near (90, 154), after crossing itself between the two bowls.
    case '8': return {round({50, 141}, {43, 39}, 20, 180).curve({7, 96}, {100, 98}, {100, 45})
                          .round({50, 45}, {50, 45}, 0, -180).curve({0, 98}, {93, 96}, {93, 141}).to(91, 153)};
    case '9': return {round({48, 132}, {48, 48}, 0, 360).to(96, base)};
    default: return {};
  }
  // clang-format on
}

}  // namespace

std::vector<Stroke> strokes_of(char character) {
  // Tested first, because a hyphen sorts before the letters and the digits have no entry for it.
  if (character == '-') return {from(0, 50).to(40, 50)};
  // Capitals sort before 'a', so they fall to the digits and get no strokes.
  return character >= 'a' ? letter(character) : digit(character);
}

double length_of(const Stroke& stroke) {
  double length = 0;
  for (std::size_t i = 1; i < stroke.size(); ++i) length += distance(stroke[i - 1], stroke[i]);
  return length;
}

// Needs at least one point. A length of zero gives the first point alone, and one beyond the end
// gives the whole stroke.
Stroke beginning_of(const Stroke& stroke, double length) {
  Stroke part{stroke.front()};
  for (std::size_t i = 1; i < stroke.size() && length > 0; ++i) {
    const Point last = stroke[i - 1];
    const double step = distance(last, stroke[i]);
    // With pieces of 10 and 10 and a length of 14, the first is kept whole and the second is cut
    // at 4 / 10 of its way. A repeated point has a step of zero, which always fits, so nothing is
    // divided by zero.
    part.push_back(step <= length ? stroke[i] : last + (stroke[i] - last) * (length / step));
    length -= step;
  }
  return part;
}

}  // namespace tolva::scene
