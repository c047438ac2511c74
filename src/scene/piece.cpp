/*
 * Finds the largest type and pictures at which nested pieces fit a box, then draws them by adding
 * placements to a symbol. A piece is a pair of functions, one to measure and one to place; the
 * wrappers build new pairs that hold the old piece and adjust the style, width or box on its way
 * in. `fit` measures with one style after another, then places once with the style it settled on.
 * Drawings end in `Spot::put`, which appends to the spot's holder.
 */
#include "scene/piece.hpp"

#include <array>
#include <optional>

#include "scene/motions.hpp"

namespace tolva::scene {
namespace {

struct Scale {
  double type;
  double picture;
  bool wraps;
};

// Best first. A child reads an unbroken line more easily than a larger one that wraps.
constexpr std::array<Scale, 17> scales{{
    {56, 400, false},  // These two are for slides without a picture.
    {50, 400, false},
    {44, 170, false},
    {40, 150, false},
    {36, 130, false},
    {32, 110, false},
    {30, 96, false},
    {28, 84, false},
    {34, 130, true},
    {32, 110, true},
    {30, 96, true},
    {28, 84, true},
    {26, 72, true},
    {24, 64, true},
    {24, 54, true},
    {24, 44, true},
    {24, 36, true},
}};
constexpr int most_measurings = 10'000;
constexpr double largest_picture = 300;
constexpr double card_slack = 56;  // How much taller than needed cards still look well.

/// A box rounded at its corners wholly covers itself but for this share of the rounding.
constexpr double rounded_off = 0.3;

Piece figure_in_box(BoxDrawing draw, std::optional<double> rounding) {
  return roomless([draw = std::move(draw), rounding](const Spot& spot, const Style&, Rect box) {
    const auto in_box = [draw, box](Painter& painter, const Look& look) {
      draw(painter, look, box);
    };
    // A rounding of 20 insets the solid box by 6: the arc passes 20 × (1 − 1/√2), about 5.9, from
    // both edges, so the box's corner lies just inside it.
    const Rect solid = rounding ? box.inset(*rounding * rounded_off) : Rect{};
    spot.put(Figure{.box = box, .draw = in_box, .covers = rounding.has_value(), .solid = solid});
  });
}

}  // namespace

void Spot::put(Symbol symbol, std::string name, Motion motion, Point position) const {
  symbol.floats = symbol.floats || floats;
  holder->placements.push_back({std::make_shared<const Symbol>(std::move(symbol)), std::move(name),
                                frames, position, layer, std::move(motion)});
}

void Spot::put(Figure figure) const {
  put({.role = Symbol::Role::graphic, .figure = std::move(figure)}, {},
      arrival ? motions::arrive(*arrival) : Motion{});
}

Spot Spot::inside(Symbol& symbol) const {
  // Frames count from 1 in the symbol's own time, so its length must be set before this call. The
  // result points to this spot, which must outlive it; layer and floating start afresh.
  return {.holder = &symbol, .frames = {1, symbol.length}, .outer = this, .arrival = arrival};
}

// Looks in this holder only, not in outer ones. The pointer holds until the next `put` into the
// same holder, which may move its placements.
const Placement* Spot::find(std::string_view name) const {
  for (const Placement& child : holder->placements) {
    if (child.name == name && child.frames.overlaps(frames)) return &child;
  }
  return nullptr;
}

Piece::Piece(Measure measure, Place place, Traits traits)
    : rules_(std::make_shared<Rules>(Rules{std::move(measure), std::move(place), traits})) {}

Size Piece::measure(const Style& style, double width) const {
  if (!rules_ || !rules_->measure) return {};
  // The count belongs to the rules, which copies share, and is not reset between styles, so it
  // adds up over a whole `fit`.
  if (++rules_->times_measured > most_measurings) throw TooIntricate();
  return rules_->measure(style, width);
}

void Piece::place(const Spot& spot, const Style& style, Rect box) const {
  if (rules_ && rules_->place) rules_->place(spot, style, box);
}

Piece Piece::placed_by(Place place) const {
  return {[self = *this](const Style& style, double width) { return self.measure(style, width); },
          std::move(place), traits()};
}

bool fit(const Piece& piece, const Spot& spot, Ruler& ruler, Rect box) {
  const auto fits = [&](const Style& style) {
    const Size size = piece.measure(style, box.width);
    return size.width <= box.width + 0.5 && size.height <= box.height + 0.5;
  };
  Style style{&ruler};
  const bool found = std::ranges::any_of(scales, [&](Scale scale) {
    // Set before the test, so that when nothing fits, the last and smallest row stays in force and
    // the piece is still placed.
    style = {&ruler, scale.type, scale.picture, scale.wraps};
    return (scale.picture <= largest_picture || !piece.traits().pictorial) && fits(style);
  });
  // A larger picture is taken over only once it has passed the test. From 170 it can grow seven
  // times, to about 291; an eighth step would pass 300.
  for (Style larger = style; found && piece.traits().pictorial; style = larger) {
    larger.picture *= 1.08;
    if (larger.picture > largest_picture || !fits(larger)) break;
  }

  const Size needed = piece.measure(style, box.width);
  const Traits traits = piece.traits();
  // A piece that needs 300 of a height of 500 gets 356, unless it grows. Height is held to the
  // box, but a needed width that overflows is not.
  const Size size{traits.widens ? box.width : needed.width,
                  traits.grows ? box.height : std::min(box.height, needed.height + card_slack)};
  piece.place(spot, style, Rect::around(box.centre(), size));
  return found;
}

Piece roomless(Piece::Place place) {
  return {nullptr, std::move(place)};
}

Piece room_of(const Piece& piece) {
  // With no place function, `Piece::place` does nothing, while measuring still goes to `piece`.
  return piece.placed_by(nullptr);
}

Piece pinned(const Piece& piece, Rect box) {
  return roomless([piece, box](const Spot& spot, const Style& style, Rect) {
    // Only the ruler comes from the slide's style, so the type stays the same whatever scale `fit`
    // picks.
    piece.place(spot, {.ruler = style.ruler, .type = theme::smallest_type, .picture = box.height},
                box);
  });
}

Piece drawn(BoxDrawing draw) {
  return figure_in_box(std::move(draw), std::nullopt);
}

Piece opaque(BoxDrawing draw, double rounding) {
  return figure_in_box(std::move(draw), rounding);
}

void draw_kept(Painter& painter, const std::string& look, Rect box,
               const std::function<void(Painter&)>& draw) {
  constexpr double largest = stage_box.width * stage_box.height / 4;
  if (box.width * box.height > largest) return draw(painter);
  painter.kept(look, box, draw);
}

Piece styled(const Piece& piece, std::function<void(Style&)> change) {
  // Changes a copy, for measuring and placing alike, so that the room asked for matches what is
  // drawn and neighbours keep their style.
  const auto changed = [change = std::move(change)](Style style) {
    change(style);
    return style;
  };
  return {[=](const Style& style, double width) { return piece.measure(changed(style), width); },
          [=](const Spot& spot, const Style& style, Rect box) {
            piece.place(spot, changed(style), box);
          },
          piece.traits()};
}

Piece with_traits(const Piece& piece, Traits traits) {
  return {[=](const Style& style, double width) { return piece.measure(style, width); },
          [=](const Spot& spot, const Style& style, Rect box) { piece.place(spot, style, box); },
          traits};
}

Piece padded(const Piece& piece, double across, double down) {
  return {[=](const Style& style, double width) {
            const Size size = piece.measure(style, width - 2 * across);
            return Size{size.width + 2 * across, size.height + 2 * down};
          },
          [=](const Spot& spot, const Style& style, Rect box) {
            piece.place(spot, style, box.inset(across, down));
          },
          piece.traits()};
}

Piece at_least(const Piece& piece, Size size) {
  return {[=](const Style& style, double width) {
            const Size needed = piece.measure(style, width);
            return Size{std::max(needed.width, size.width), std::max(needed.height, size.height)};
          },
          [=](const Spot& spot, const Style& style, Rect box) { piece.place(spot, style, box); },
          piece.traits()};
}

Piece centred(const Piece& piece) {
  return piece.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    // The extra quarter keeps a box that rounding made a hair too narrow from wrapping its text
    // anew.
    Rect own = Rect::around(box.centre(), piece.measure(style, box.width + 0.25));
    if (style.left) own.x = box.x;
    piece.place(spot, style, own);
  });
}

}  // namespace tolva::scene
