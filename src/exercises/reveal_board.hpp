// The pupil thinks of an answer, touches the key that hides it, and sees and hears it.
#pragma once

#include "toolkit/board.hpp"

namespace tolva {

/// One key with the answer behind it: `{button: btn_1, answer: ans_1, shows: 2, says: snd/2.mp3}`.
/// It takes at least the room of `answers`, so that its size gives nothing away.
Wired reveal_key(const Cell& cell, const Context& context, const scene::Piece& answers = {});

/// The room of the largest answer that any key of the board reveals.
scene::Piece room_of_answers(const Node& board, const Context& context);

scene::Piece reveal_board(const Node& node, const Context& context);

}  // namespace tolva
