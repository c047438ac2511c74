// The pupil listens to a number and finds it among the others, until all have been found.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece number_game(const Node& node, const Context& context);

}  // namespace tolva
