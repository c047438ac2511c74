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

scene::Piece sound_board(const Node& node, const Context& context);

}  // namespace tolva
