#include "exercises/picture_reveal_board.hpp"

#include "player/sound_button.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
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
    const Piece back =
        scene::moving(scene::solved(inside.thing(keys["shows"])), scene::motions::pop());
    const Piece sides =
        scene::layers({scene::during(front, {1, 1}), scene::during(back, {turned})});
    return with_hint(scene::clip(Symbol{.length = turned}.stop_on(1), name, sides), keys, node);
  };
  return board.finish(board.context.with_cells("button", cell).content(node));
}

}  // namespace tolva
