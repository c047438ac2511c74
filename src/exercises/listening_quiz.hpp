// The pupil listens to a number and touches it among wrong ones, round after round.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece listening_quiz(const Node& node, const Context& context);

}  // namespace tolva
