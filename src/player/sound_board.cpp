/*
 * Makes each cell a key with two handlers on its button, one for its voice and one for what it
 * hides; neither moves a timeline.
 */
#include "player/sound_board.hpp"

#include "toolkit/board.hpp"

namespace tolva {
namespace {

Wired sound_key(const Cell& cell, const Context& context) {
  return {with_hint(read_key(cell, context.content(cell.own)), cell),
          act::all({wire_voice(cell.button(), read_voice(cell, context)),
                    act::on_click(cell.button(), "hide", read_hiding(cell))})};
}

}  // namespace

scene::Piece sound_board(const Node& node, const Context& context) {
  return read_board(node, context, sound_key);
}

}  // namespace tolva
