/*
 * Builds a button clip out of board cells, where touching a key moves the clip and sets off the
 * key's voice. `read_keys` gathers the look and wiring of the keys into one `Wired`, whose action
 * runs on the wiring frame and whose piece goes into the finished clip. The move and `one_handler`
 * are read from the board, whereas `hides` and `shows` come from the cell.
 */
#include "player/sound_button.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "toolkit/board.hpp"

namespace tolva {
namespace {

using scene::Piece;

Action read_move(const Node& node, const Context& context) {
  if (node.has("hold_at")) return act::hold({}, context.destination(node["hold_at"]));
  return act::jump({}, node.has("to") ? context.destination(node["to"]) : 2);
}

Action read_wiring(const Cell& cell, const Context& context) {
  std::vector<Action> touch{read_move(cell.board, context)};
  Voice voice = read_voice(cell, context);
  // With `one_handler`, the voice joins the move in a single handler, in the order move, silence,
  // recording; `wire_voice` then gets an empty `Voice`.
  if (cell.board["one_handler"].flag(false)) {
    if (voice.silence_first) touch.push_back(act::silence());
    touch.push_back(act::say(std::exchange(voice, {}).recording));
  }
  for (const std::string& way : cell["hides"].texts()) touch.push_back(act::hide(way));
  return act::all({act::on_click(cell.button(), "move", act::all(std::move(touch))),
                   wire_voice(cell.button(), std::move(voice))});
}

/// The key stays under what it shows, so that the pupil can hear it again.
Piece read_look(const Cell& cell, const Context& context, int length) {
  const int wiring = wiring_frame(cell.board);
  Piece key = read_key(cell, or_question_mark(context.content(cell.own)));
  // A key that shows something never hops, however long the clip is.
  if (const Node shows = cell.own["shows"]) {
    const Piece answer = scene::popping(scene::solved(context.thing(shows)));
    key = scene::layers({key, scene::during(answer, {wiring + 1})});
  } else if (length > wiring + 1) {
    key = scene::moving(key, scene::motions::hop(wiring, length));
  }
  // The hint is in view up to the wiring frame and gone from the next one on.
  return scene::layers({key, scene::during(with_hint({}, cell), {1, wiring})});
}

}  // namespace

Piece sound_button(const Node& node, const Context& context) {
  Draft clip = read_draft(node, context, Ending::at_last_cue);
  const int wiring = wiring_frame(node);
  clip.symbol.stop_on(wiring);
  if (!node.has("stop") && !node.has("cue")) clip.symbol.stop_on(wiring + 1);
  const Wired key = read_keys(node, clip.context, [&](const Cell& cell, const Context& inside) {
    return Wired{read_look(cell, inside, clip.symbol.length), read_wiring(cell, inside)};
  });
  clip.symbol.on(wiring, key.wire);
  return clip.finish(key.piece);
}

}  // namespace tolva
