// Keys that each say one recording whenever the pupil touches them.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece sound_board(const Node& node, const Context& context);

}  // namespace tolva
