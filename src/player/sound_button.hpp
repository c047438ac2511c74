// A button that says one recording each time it is touched, and a board of such buttons.
#pragma once

#include "player/draft.hpp"

namespace tolva {

/// How a button speaks. Any kind's buttons may have one.
struct Voice {
  std::string recording;  ///< Empty for a mute button.
  bool silence_first = false;
  bool toggles = false;  ///< Every second touch stops the recording instead.
};

/// A cell's `says:`, with `silence_first:` and `toggle:` from the cell or its board.
Voice read_voice(const Node& cell, const Node& board, const Context& context);
/// Adds the voice to the handlers of a child of `holder`.
void wire_voice(Clip& holder, std::string_view button, const Voice& voice);

/// Hides the board's `hint:` and whatever the cell or the board lists under `hides:`.
Action read_hiding(const Node& cell, const Node& board);

/// The arrangement of a kind, with `cell` reading its cells. A kind that has a `button:` among its
/// own keys is its own one cell.
scene::Piece read_buttons(const Node& node, const Context& context, const Reader& cell);
/// The cell's `button:` with this face. With `as_clip: yes` it is a plain clip that takes the
/// touch, and shows no hand.
scene::Piece read_button(const Node& cell, const Node& board, scene::Piece face);
/// `piece` with the `hint:` of the cell or its board pointing at it.
scene::Piece with_hint(scene::Piece piece, const Node& cell, const Node& board);

/// For a board with `on_slide: yes`, which is no clip: its buttons stand on the timeline around
/// it, and are wired on that timeline's `wiring:` frame, or else where the slide holds.
scene::Piece on_slide(scene::Piece content, const Node& board, Action wire);

scene::Piece sound_board(const Node& node, const Context& context);

}  // namespace tolva
