#include "exercises/reveal_board.hpp"

#include "player/pause_and_replay.hpp"
#include "player/plain_clips.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

Action read_touch(const Node& cell, const Node& board, Action more) {
  std::vector<Action> steps{
      act::start(name_in(cell["answer"]), setting(cell, board, "start").frame(2))};
  if (cell.has("companion")) steps.push_back(act::start(name_in(cell["companion"])));
  if (more) steps.push_back(std::move(more));
  if (setting(cell, board, "hides_itself").flag(false)) {
    steps.push_back(act::hide(cell["button"].text()));
  }
  for (const std::string& cover : cell["cover"].texts()) steps.push_back(act::hide(cover));
  steps.push_back(read_hiding(cell, board));
  return act::all(std::move(steps));
}

/// The key, then any clip that covers it, then the answer, all in one place.
Piece read_look(const Node& cell, const Node& board, const Context& context) {
  const Node own_face = setting(cell, board, "face");
  Piece face = own_face ? context.thing(own_face) : scene::text("?");
  Piece key = scene::button(cell["button"].text(), scene::key(cell.has("cover") ? Piece{} : face));
  for (const Node& hint : setting(cell, board, "hint").items()) {
    key = scene::hinted(key, hint.text(), board["wiring"].frame(1));
  }
  scene::Pieces stack{key};
  for (const std::string& cover : cell["cover"].texts()) {
    stack.push_back(scene::clip({}, cover, scene::bold(std::exchange(face, {}))));
  }
  stack.push_back(read_answer(cell["answer"], context, scene::solved(context.thing(cell["shows"])),
                              setting(cell, board, "start").frame(2)));
  if (const Node companion = cell["companion"]) {
    const Piece tick = scene::floating(scene::verdict_mark(scene::Verdict::right));
    stack.push_back(read_answer(companion, context, tick));
  }
  return scene::layers(std::move(stack));
}

}  // namespace

Reveal read_reveal(const Node& cell, const Node& board, const Context& context, Action more) {
  const std::string button = cell["button"].text();
  const auto wire = [button, touch = read_touch(cell, board, std::move(more)),
                     voice = read_voice(cell, board, context),
                     speaks_first = setting(cell, board, "speaks_first").flag(false),
                     then = read_statements(cell["then"], context)](Clip& self) {
    if (speaks_first) wire_voice(self, button, voice);
    self.on_click(button, "reveal", touch);
    if (!speaks_first) wire_voice(self, button, voice);
    self.on_click(button, "then", then);
  };
  // Whatever else the cell holds is the question, and stands above the key.
  const Piece question = context.content(cell);
  const Piece look = read_look(cell, board, context);
  return {button, name_in(cell["answer"]), wire,
          question ? scene::column({question, look}, 8) : look};
}

Piece reveal_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  std::vector<Action> wirings;
  const auto cell = [&](const Node& keys, const Context& inside) {
    const Reveal reveal = read_reveal(keys, node, inside);
    wirings.push_back(reveal.wire);
    return reveal.piece;
  };
  const Piece content = read_buttons(node, board.context, cell);
  if (node["on_slide"].flag(false)) return on_slide(content, node, act::all(std::move(wirings)));
  const int wiring = on_wiring_frame(board.symbol, node, act::all(std::move(wirings)));
  const Piece replay = add_replay_key(board.symbol, node["replay"], context, wiring);
  return board.finish(scene::layers({content, replay}));
}

}  // namespace tolva
