// A boat on the water that carries a number word, or whatever its file puts on it. The pupil says
// what it carries and touches the boat; it sails across, brings the answer into sight on the far
// shore, and on arrival sends the lesson on to the next slide. The boat is the way forward, so it
// sends the section itself, two levels up, past the holder that it sits in.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece boat_clip(const Node& node, const Context& context);

}  // namespace tolva
