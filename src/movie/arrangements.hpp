// The ways a movie file can lay things out. Each is known by its key, such as `row:`.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// The arrangement whose key `node` has, or nothing. Beside another one, `text:` is its caption.
scene::Piece read_arrangement(const Node& node, const Context& context);

/// All that the timeline around `node` says, as a note in the footer.
scene::Piece speech_note(const Node& node, const Context& context);

/// A line for `scene::writing`.
std::string read_handwriting(const Node& node);

}  // namespace tolva
