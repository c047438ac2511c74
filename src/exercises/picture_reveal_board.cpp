/*
 * Builds a board of two-sided keys. Each key is a clip that rests on its front until a touch holds
 * it on its back, and nothing here turns it to the front again. The touch also plays the key's
 * recording and reports the key as revealed, which is how the board can tell when the task is
 * done.
 */
#include "exercises/picture_reveal_board.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "toolkit/board.hpp"

namespace tolva {
namespace {

using scene::Piece;

// Both the frame of the back and the length of the key's clip.
constexpr int turned = 2;

Wired turning_key(const Cell& cell, const Context& context) {
  // Silence comes before the new recording, which it would otherwise cut off.
  const Action turn = act::all({act::hold(cell.button(), turned), read_hiding(cell), act::silence(),
                                act::say(context.recording(cell["says"]))});
  const Piece front = scene::key(or_question_mark(context.content(cell.own)));
  const Piece back = scene::popping(scene::solved(context.thing(cell.own["shows"])));
  const Piece sides = scene::layers({scene::on_frame(front, 1), scene::on_frame(back, turned)});
  // Once every key has turned, the task is done: the slide's note may say what comes next.
  return {with_hint(scene::clip(Symbol{.length = turned}.stop_on(1), cell.button(), sides), cell),
          act::all({act::on_click(cell.button(), "turn", turn), scene::counts_key(cell.button()),
                    act::on_click(cell.button(), "revealed", scene::key_revealed(cell.button()))})};
}

}  // namespace

Piece picture_reveal_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  board.symbol.on(1, &Clip::use_hand_cursor);
  const Wired keys = read_keys(node, board.context, turning_key);
  return finish_board(std::move(board), node, keys);
}

}  // namespace tolva
