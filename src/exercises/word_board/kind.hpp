// A wall of words, letter by letter. Each is a key that says its word. The word board as a kind:
// it reads the board, builds the wall on its pages, and joins the words and cards of this folder.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece word_board(const Node& node, const Context& context);

}  // namespace tolva
