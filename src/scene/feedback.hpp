// How an exercise answers the pupil, and shows where to touch.
#pragma once

#include "scene/icons.hpp"

namespace tolva::scene {

enum class Verdict { right, wrong };

/// A waiting clip: it rests on frame 1 showing `before`, and from frame `start` on `after` pops
/// in and stays. `symbol` may bring frames and a stop of its own; otherwise it stops when done.
Piece answer_clip(Symbol symbol, std::string name, Piece after, Piece before = {}, int start = 2);

/// A waiting clip that says "Well done!" or "Try again." in the footer with a small sound, and
/// then waits again. It takes no room. `symbol` may bring frames of its own.
Piece feedback_clip(Symbol symbol, std::string name, Verdict verdict);
/// The same, as a tick or a cross on the corner of whatever it is layered with.
Piece mark_clip(Symbol symbol, std::string name, Verdict verdict);

/// The still looks of those two, and their sound, which is heard once each time it is placed.
Piece verdict_banner(Verdict verdict);
Piece verdict_mark(Verdict verdict);
Piece verdict_sound(Verdict verdict);

/// `target` with a hint clip pointing at it. The name may be "parent.blink" or "root.blink"; a
/// holder that has that hint on these frames already gets no second one. It waits until
/// the target's holder has played to `wiring_frame`, since there is nothing to touch before.
Piece hinted(Piece target, std::string_view hint, int wiring_frame = 1);
/// The pointing hand by itself, with its fingertip on the lower right of its box.
Piece hand();

/// A key at the left of the footer, in place 0, 1 or 2. It takes no room.
Piece tool(std::string name, Piece face, int place);

}  // namespace tolva::scene
