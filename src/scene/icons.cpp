/*
 * Draws signs as vector paths scaled to the box they are given, and wraps them as pieces for
 * layouts. The three public functions capture the sign and colour in a drawing callback that ends
 * in draw_icon, which takes the outline from outline_of, fills the solid signs and strokes them
 * all. They differ in the box they hand over: a centred one of a minimum size, a square that
 * follows the type, or the inside of a filled disc.
 */
#include "scene/icons.hpp"

#include <algorithm>

#include "scene/layout.hpp"

namespace tolva::scene {
namespace {

/// Lines through points given as percentages of the box.
Path lines(Rect box, std::initializer_list<std::initializer_list<Point>> strokes) {
  Path path;
  for (const auto& stroke : strokes) {
    for (const Point& point : stroke) {
      // The tables hold percentages while at takes fractions, so {36, 12} becomes 0.36 across and
      // 0.12 down. The first point of a stroke moves the pen, which keeps separate strokes
      // unjoined.
      const Point at = box.at(point.x / 100, point.y / 100);
      &point == stroke.begin() ? path.move_to(at) : path.line_to(at);
    }
  }
  return path;
}

Path outline_of(Icon icon, Rect box) {
  switch (icon) {
    case Icon::next:
      return lines(box, {{{36, 12}, {74, 50}, {36, 88}}});
    case Icon::previous:
      return lines(box, {{{64, 12}, {26, 50}, {64, 88}}});
    case Icon::arrow:
      return lines(box, {{{10, 50}, {88, 50}}, {{60, 22}, {88, 50}, {60, 78}}});
    case Icon::play:
      return lines(box, {{{28, 16}, {84, 50}, {28, 84}}}).close();
    case Icon::pause:
      return lines(box, {{{32, 18}, {32, 82}}, {{68, 18}, {68, 82}}});
    case Icon::menu:
      return lines(box, {{{10, 18}, {90, 18}}, {{10, 50}, {90, 50}}, {{10, 82}, {90, 82}}});
    case Icon::tick:
      return lines(box, {{{14, 54}, {40, 78}, {86, 24}}});
    case Icon::cross:
      return lines(box, {{{20, 20}, {80, 80}}, {{80, 20}, {20, 80}}});
    case Icon::listen:
      return lines(box, {{{10, 40}, {24, 40}, {48, 18}, {48, 82}, {24, 60}, {10, 60}}}).close();
    case Icon::replay:
      return lines(box, {{{14, 12}, {14, 38}, {40, 38}}})
          .move_to(box.at(0.16, 0.36))
          .curve_to(box.at(0.34, 0), box.at(0.88, 0.1), box.at(0.88, 0.52))
          .curve_to(box.at(0.88, 0.92), box.at(0.36, 1.02), box.at(0.18, 0.68));
  }
  return {};
}

void draw_icon(Painter& painter, Icon icon, Rect box, Colour colour) {
  const bool solid = icon == Icon::play || icon == Icon::listen;
  // The stroke scales with the box: at width 30 a solid sign gets 3.3 and a line sign 5.1.
  const Pen pen{colour, box.width * (solid ? 0.11 : 0.17)};
  Path outline = outline_of(icon, box);
  if (solid) painter.fill(outline, colour);
  // These curves join the outline only after the fill, so they are stroked but not filled.
  if (icon == Icon::listen) {
    outline.move_to(box.at(0.66, 0.36))
        .curve_to(box.at(0.72, 0.44), box.at(0.72, 0.56), box.at(0.66, 0.64))
        .move_to(box.at(0.8, 0.2))
        .curve_to(box.at(0.97, 0.38), box.at(0.97, 0.62), box.at(0.8, 0.8));
  }
  painter.stroke(outline, pen);
}

}  // namespace

Piece icon(Icon icon, Colour colour, double size) {
  const auto draw = [=](Painter& painter, const Look&, Rect box) {
    draw_icon(painter, icon, box, colour);
  };
  return centred(at_least(drawn(draw), {size, size}));
}

Piece sign_among_words(Icon icon, Colour colour) {
  const Piece shape = drawn(
      [=](Painter& painter, const Look&, Rect box) { draw_icon(painter, icon, box, colour); });
  // Type 40 gives a side of 36; below about 33.3 the floor of 30 takes over. Measuring and placing
  // share this, so both use the same square.
  const auto side = [](const Style& style) { return std::max(30.0, style.type * 0.9); };
  return {[=](const Style& style, double) {
            return Size{side(style), side(style)};
          },
          [=](const Spot& spot, const Style& style, Rect box) {
            shape.place(spot, style, Rect::around(box.centre(), {side(style), side(style)}));
          }};
}

Piece disc(Icon icon, Colour colour) {
  return drawn([=](Painter& painter, const Look&, Rect box) {
    // A cross sits on a square, so that right and wrong differ in shape too.
    painter.fill(Path::rounded(box, box.width * (icon == Icon::cross ? 0.2 : 0.5)), colour);
    draw_icon(painter, icon, box.inset(box.width * 0.24), theme::white);
  });
}

}  // namespace tolva::scene
