#include "exercises/picture_reveal_board.hpp"

#include "player/sound_button.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/text.hpp"

namespace tolva {

using scene::Piece;

Piece picture_reveal_board(const Node& node, const Context& context) {
  constexpr int turned = 2;
  Draft board = read_draft(node, context);
  board.symbol.on(1, [](Clip& self) { self.use_hand_cursor(); });

  const auto cell = [&](const Node& keys, const Context& inside) {
    const std::string name = keys["button"].text();
    const Action turn = act::all({act::hold(name, turned), read_hiding(keys, node), act::silence(),
                                  act::say(inside.recording(keys["says"]))});
    board.symbol.on(1, [name, turn](Clip& self) { self.on_click(name, "turn", turn); });

    const Piece face = inside.content(keys);
    const Piece front = scene::key(face ? face : scene::text("?"));
    const Piece back = scene::solved(inside.thing(keys["shows"]));
    return with_hint(scene::answer_clip(Symbol{}.stop_on(turned), name, back, front), keys, node);
  };
  return board.finish(board.context.with_cells("button", cell).content(node));
}

}  // namespace tolva
