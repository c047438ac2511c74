// A reveal board whose keys come one at a time: each answer uncovers the next key.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece chained_reveal_board(const Node& node, const Context& context);

}  // namespace tolva
