// Clips that need nothing beyond what every clip can have.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

/// Speaks by itself once it is placed, and holds its last picture. With nothing else to show, it
/// shows its words in the footer. Without a cue, it is a silencer.
scene::Piece narration(const Node& node, const Context& context);
/// Plays, and at one frame sends a timeline above it on.
scene::Piece hand_off_clip(const Node& node, const Context& context);
/// Reads a text aloud on its own frames, so that pausing the clip pauses voice and marks alike.
/// Each line stays marked until the voice begins the next, through the pause for the class.
scene::Piece read_aloud(const Node& node, const Context& context);
/// Waits on frame 1 until it is started, and then shows, and perhaps says, an answer.
scene::Piece answer(const Node& node, const Context& context);
/// Waits until it is started, and then tells the pupil "right" or "wrong".
scene::Piece feedback(const Node& node, const Context& context);
/// A clip of no other kind: its frames and its buttons list plain statements.
scene::Piece plain_clip(const Node& node, const Context& context);

/// For exercises: the answer clip that `node` names or describes, showing `shown`.
scene::Piece read_answer(const Node& node, const Context& context, const scene::Piece& shown,
                         int start = 2);

}  // namespace tolva
