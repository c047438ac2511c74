// Numbers that sound alike, such as thirteen and thirty. Each card of the board gives two number
// words and four numbers; the pupil touches one of the two that the words name, sees both light
// up together and hears them said side by side. The other numbers on the card only look alike.
// Nothing is counted: the board stays open for as long as the class likes.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece teen_ty_board(const Node& node, const Context& context);

}  // namespace tolva
