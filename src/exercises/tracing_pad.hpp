// The pupil draws in red over whatever the slide shows, and may rub it all out again.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// Covers the stage but takes no room, and never takes the pointer from a button.
scene::Piece tracing_pad(const Node& node, const Context& context);

}  // namespace tolva
