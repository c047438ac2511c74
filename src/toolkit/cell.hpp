// A cell is one of the things that a kind wires: as a rule a key. This is what the cells of all
// kinds can have: a button, a voice, a hint, and a question that stands above them.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

struct Cell {
  Node own;
  Node board;  ///< The kind around it, which may give a setting once for all its cells.

  /// The cell's own setting, or else its board's.
  Node operator[](std::string_view key) const { return own.has(key) ? own[key] : board[key]; }
  std::string button() const { return own["button"].text(); }
};

/// How a button speaks.
struct Voice {
  std::string recording;  ///< Empty for a mute button.
  bool silence_first = false;
  bool toggles = false;  ///< Every second touch stops the recording instead.
  /// It tells the pupil that the answer is wrong, and so is not heard where a wrong mark would
  /// not be seen, as once the exercise is finished.
  bool says_wrong = false;
};

/// Reads `says:`, `silence_first:` and `toggle:`.
Voice read_voice(const Cell& cell, const Context& context);
/// Adds the voice to the handlers of a child.
Action wire_voice(std::string button, Voice voice);
/// Hides the `hint:`, and whatever is listed under `hides:`.
Action read_hiding(const Cell& cell);

/// The cell's `button:`, a key with this face. With `as_clip: yes` it is a plain clip that takes
/// the touch, and shows no hand. With `over`, that is laid on the key's face, under its content.
scene::Piece read_key(const Cell& cell, const scene::Piece& face, const scene::Piece& over = {});
/// `face`, or a "?" if that is nothing.
scene::Piece or_question_mark(const scene::Piece& face);
/// `piece` with the `hint:` pointing at it, `hint_waits:` so many frames after the wiring, or else
/// `waits`.
scene::Piece with_hint(scene::Piece piece, const Cell& cell, int waits = 0);
/// `slot` with `question` above it, if there is one.
scene::Piece under_question(const scene::Piece& slot, const scene::Piece& question);

}  // namespace tolva
