// Keys that turn over for good when they are touched, each saying what was behind it.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece picture_reveal_board(const Node& node, const Context& context);

}  // namespace tolva
