// The keys in the footer that halt a reading and let it go on, or play it again.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

/// Stops the clips that it `halts`, and plays them on from where they stood.
scene::Piece pause_toggle(const Node& node, const Context& context);
/// Sends its parent back `to` a label.
scene::Piece replay_button(const Node& node, const Context& context);
/// Plays what it holds, and then offers to do so again.
scene::Piece own_replay(const Node& node, const Context& context);

/// For any kind: the `replay: {button, to}` key of `node`, if it has one, from its wiring frame on.
scene::Piece add_replay_key(Symbol& symbol, const Node& node, const Context& context);

}  // namespace tolva
