// The pupil goes along a chain of numbers one step at a time: a touch shows and says the step's
// number, and a moment later the next step opens.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece step_chain(const Node& node, const Context& context);

}  // namespace tolva
