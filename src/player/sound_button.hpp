// A small clip with a key of its own: a touch sets it moving, and it says its word or sentence.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// It speaks at the touch by what its key `says`, or later by a cue on its own frames.
scene::Piece sound_button(const Node& node, const Context& context);

}  // namespace tolva
