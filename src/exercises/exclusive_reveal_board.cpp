/*
 * Builds a reveal board on which a click on one key shows its answer and hides all the others. The
 * keys come from the plain reveal board's reader, and a second click action is added to each.
 */
#include "exercises/exclusive_reveal_board.hpp"

#include "exercises/reveal_board.hpp"

namespace tolva {
namespace {

std::string cell_answer_name(const Cell& cell) {
  return name_in(cell.own["answer"]);
}

/// The other answers are only hidden, not rewound: their own keys start them afresh.
Action show_alone(const std::string& chosen, const std::vector<Cell>& cells) {
  std::vector<Action> steps;
  // Cells that share the chosen answer's name all show it, since names are compared, not cells.
  for (const Cell& cell : cells) {
    const std::string answer = cell_answer_name(cell);
    steps.push_back(answer == chosen ? act::show(answer) : act::hide(answer));
  }
  return act::all(std::move(steps));
}

}  // namespace

scene::Piece exclusive_reveal_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  std::vector<Cell> cells;
  const scene::Piece answers = room_of_answers(node, board.context);
  const Wired keys = read_keys(node, board.context, [&](const Cell& cell, const Context& inside) {
    cells.push_back(cell);
    return reveal_key(cell, inside, answers);
  });
  std::vector<Action> wirings{keys.wire};
  // Runs after read_keys, because each action needs the complete list of cells.
  for (const Cell& cell : cells) {
    wirings.push_back(
        act::on_click(cell.button(), "alone", show_alone(cell_answer_name(cell), cells)));
  }
  return finish_board(std::move(board), node, {keys.piece, act::all(std::move(wirings))});
}

}  // namespace tolva
