// The pupil touches "Watch", and a pencil writes a letter or a number stroke by stroke.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece demo_button(const Node& node, const Context& context);

}  // namespace tolva
