// A wall of words, letter by letter. Each is a key that says its word.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece word_board(const Node& node, const Context& context);

}  // namespace tolva
