// Small symbols, built by hand.
#pragma once

#include "timeline/clip.hpp"

namespace tolva::testing {

// Each call moves the symbol into a shared object of its own, so no two placements made here share
// one.
inline Placement place(Symbol symbol, std::string name = {}, Span frames = {}) {
  return {std::make_shared<const Symbol>(std::move(symbol)), std::move(name), frames};
}

inline Symbol holding(std::vector<Placement> placements, int length = 1) {
  return {.length = length, .placements = std::move(placements)};
}

// The drawing keeps its own copy of the box, as it runs after this has returned.
inline Symbol shape(Rect box, Symbol::Role role = Symbol::Role::graphic) {
  const auto draw = [box](Painter& painter, const Look&) {
    painter.fill(Path::rounded(box, 0), {});
  };
  return {.role = role, .figure = Figure{box, draw}};
}

inline Symbol button(Rect box) {
  return shape(box, Symbol::Role::button);
}

// Text and size go into the figure as well as the drawing, so a test can read the words without
// painting.
inline Symbol words(const std::string& text, Rect box, double size = 32) {
  const auto draw = [=](Painter& painter, const Look&) {
    painter.text(text, box.at(0, 1), {size}, {});
  };
  return {.role = Symbol::Role::graphic, .figure = Figure{box, draw, text, size}};
}

inline Action jump_to(Destination destination) {
  return [=](Clip& clip) { clip.jump_and_play(destination); };
}

}  // namespace tolva::testing
