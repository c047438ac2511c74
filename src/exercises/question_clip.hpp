// A question about a story, which the slide asks: its picture comes, then its key "Answer"
// lights up, and each touch shows the answer in a sentence and, as a rule, says it. Nothing is
// counted, so the class may hear it as often as it likes.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece question_clip(const Node& node, const Context& context);

}  // namespace tolva
