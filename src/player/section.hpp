// A section of the course: a start screen, and then slides that play, speak and wait.
#pragma once

#include "player/navigation.hpp"

namespace tolva {

scene::Piece section(const Node& node, const Context& context);

/// Lays out a slide's `heading:` and its arrangement, for any timeline with slides.
void place_slide(const scene::Spot& spot, const Node& slide, const Context& context);

}  // namespace tolva
