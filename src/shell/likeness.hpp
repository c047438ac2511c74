// The player's controls as the help shows them: drawn by their own code, but only to be looked at.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// The likeness that `control:` names, such as `next` or `menu`.
scene::Piece likeness(const Node& node, const Context& context);

}  // namespace tolva
