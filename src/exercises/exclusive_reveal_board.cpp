#include "exercises/exclusive_reveal_board.hpp"

#include "exercises/reveal_board.hpp"

namespace tolva {
namespace {

/// The other answers are only hidden, not rewound: their own keys start them afresh.
Action show_alone(const Reveal& chosen, const std::vector<Reveal>& reveals) {
  std::vector<Action> steps;
  for (const Reveal& each : reveals) {
    steps.push_back(each.answer == chosen.answer ? act::show(each.answer) : act::hide(each.answer));
  }
  return act::all(std::move(steps));
}

Action wire_all(const std::vector<Reveal>& reveals) {
  std::vector<Action> wirings;
  for (const Reveal& reveal : reveals) {
    wirings.push_back(reveal.wire);
    wirings.emplace_back([button = reveal.button, alone = show_alone(reveal, reveals)](Clip& self) {
      self.on_click(button, "alone", alone);
    });
  }
  return act::all(std::move(wirings));
}

}  // namespace

scene::Piece exclusive_reveal_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  std::vector<Reveal> reveals;
  const auto cell = [&](const Node& keys, const Context& inside) {
    reveals.push_back(read_reveal(keys, node, inside));
    return reveals.back().piece;
  };
  const scene::Piece content = board.context.with_cells("button", cell).content(node);
  on_wiring_frame(board.symbol, node, wire_all(reveals));
  return board.finish(content);
}

}  // namespace tolva
