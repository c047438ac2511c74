// The pupil joins numbered dots in order, and the outline that they make fills with colour.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece dot_chain(const Node& node, const Context& context);

}  // namespace tolva
