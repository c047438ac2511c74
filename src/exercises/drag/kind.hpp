// The drag board as a kind: the pupil drags items to the targets where they belong. It reads the
// board, and joins its members, rules and looks (the other files of this folder).
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// Its cells are items, `{item: item_a, to: hit_2, answer: ans_2, text: two}`, and targets,
/// `{target: hit_2, picture: duck, count: 2}`.
scene::Piece drag_board(const Node& node, const Context& context);

}  // namespace tolva
