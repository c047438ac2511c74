// Several questions, one after another. Only a right answer leads on to the next.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece staged_quiz(const Node& node, const Context& context);

}  // namespace tolva
