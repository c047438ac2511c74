// How a drag board looks: items and gaps of one size, the answers, the feedback and the example.
#pragma once

#include "exercises/drag/members.hpp"

namespace tolva::drag {

scene::Piece look_of(const Board& board);

}  // namespace tolva::drag
