// The pupil thinks of an answer, touches the key that hides it, and sees and hears it.
#pragma once

#include "player/sound_button.hpp"

namespace tolva {

/// One key with the answer behind it. Other kinds that reveal answers build on it.
struct Reveal {
  std::string button;
  std::string answer;
  Action wire;
  scene::Piece piece;
};

/// Reads a cell such as `{button: btn_1, answer: ans_1, shows: 2, says: snd/2.mp3}`.
/// `more` is what else a touch does, once the answer has been started.
Reveal read_reveal(const Node& cell, const Node& board, const Context& context, Action more = {});

scene::Piece reveal_board(const Node& node, const Context& context);

}  // namespace tolva
