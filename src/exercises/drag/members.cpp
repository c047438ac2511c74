/*
 * Gathers a board's items and targets in one pass over its cells, and then answers from their
 * settings what is asked about one member, a pair or the whole board.
 */
#include "exercises/drag/members.hpp"

namespace tolva::drag {

// The first of equal names wins. The reference points into `members`, so it holds only while that
// vector lives and does not grow.
const Member& named(const std::vector<Member>& members, const Node& name) {
  const auto found = std::ranges::find(members, name.text(), &Member::name);
  if (found == members.end()) name.fail("the board has no target " + name.text());
  return *found;
}

Board gather_members(const Node& node, const Context& context) {
  Board board{node, context};
  const auto into = [&node](std::vector<Member>& members, const char* key) {
    return [&members, &node, key](const Node& cell, const Context& inside) {
      scene::Piece content = inside.content(cell);
      members.push_back({{cell, node}, cell[key].text(), std::move(content)});
      return scene::Piece{};
    };
  };
  // This pass runs only to fill the two lists: each cell yields an empty piece, and what `content`
  // returns is dropped.
  context.with_cells("item", into(board.items, "item"))
      .with_cells("target", into(board.targets, "target"))
      .content(node);
  if (board.items.empty()) node.fail("a drag board needs an item");
  // Every tile is measured against every other, so a few hundred would take seconds to lay out.
  constexpr std::size_t most_members = 60;
  // 40 items with 20 targets still pass; one more of either fails.
  if (board.items.size() + board.targets.size() > most_members) {
    node.fail("these are too many items and targets for one board");
  }
  return board;
}

Hit hit_of(const Member& item) {
  return item["hit"].choice<Hit>({{"hide", Hit::hide}, {"snap", Hit::snap}, {"stay", Hit::stay}});
}

std::vector<Node> targets_of(const Member& item) {
  return item["to"].items();
}

// An item that names no target gives false too.
bool belongs_somewhere(const Member& item, const Board& board) {
  return std::ranges::any_of(targets_of(item), [&](const Node& target) {
    return !of_pair(item, named(board.targets, target), "wrong");
  });
}

bool is_slot(const Member& target) {
  return target["slot"].flag(false);
}

Node of_pair(const Member& item, const Member& target, std::string_view key) {
  return Cell{item.own, target.own}[key];
}

bool names_any(const Board& board, std::string_view key) {
  return std::ranges::any_of(board.items, [&](const Member& item) {
    // The item is asked by itself first, so a board without targets can still give true. The pairs
    // include targets that the item's `to` does not name.
    return static_cast<bool>(item[key]) ||
           std::ranges::any_of(board.targets, [&](const Member& target) {
             return static_cast<bool>(of_pair(item, target, key));
           });
  });
}

}  // namespace tolva::drag
