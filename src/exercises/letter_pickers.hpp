// The pupil touches a letter, and its page appears beside the keys: to watch, or to trace.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// After an intro, each key plays a short stretch of frames, on which a pencil writes its letter.
scene::Piece letter_writing_picker(const Node& node, const Context& context);
/// Each key holds the picker on one frame, which has its letter and guides to trace.
scene::Piece letter_page_picker(const Node& node, const Context& context);

}  // namespace tolva
