// The pupil draws in red over whatever the slide shows, and may rub it all out again.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// Takes no room, and never takes the pointer from a button. The pupil may start a stroke
/// anywhere, but it leaves ink only between the heading and the footer of the slide.
scene::Piece tracing_pad(const Node& node, const Context& context);
/// The same, for a pad that leaves ink only on the box that it is given, such as a page.
scene::Piece tracing_pad_on_page(const Node& node, const Context& context);

}  // namespace tolva
