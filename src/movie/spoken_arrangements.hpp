// Arrangements that take their words from the recording being played, so that what is seen and
// what is said cannot differ.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece read_dialogue(const Node& node, const Context& context);
scene::Piece read_conversation(const Node& node, const Context& context);
scene::Piece read_reading(const Node& node, const Context& context);

scene::Backdrop read_backdrop(const Node& name);

}  // namespace tolva
