// A question about a story, asked aloud as the card comes, with a key that lets the class hear the
// answer: after the pupils have had their say, the answer comes, in words and in a full sentence.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece question_card(const Node& node, const Context& context);

}  // namespace tolva
