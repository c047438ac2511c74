// A reveal board that shows one answer at a time: the one whose key the pupil touched last.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece exclusive_reveal_board(const Node& node, const Context& context);

}  // namespace tolva
