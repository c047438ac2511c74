// The items and targets of a drag board, as both its rules and its looks need to know them.
#pragma once

#include "exercises/drag/example.hpp"
#include "exercises/drag/rules.hpp"
#include "toolkit/cell.hpp"

namespace tolva::drag {

/// The hand on the first item, which goes at the first press.
inline constexpr auto hint_name = "hand";

/// An item or a target.
struct Member : Cell {
  std::string name;
  scene::Piece content;  ///< An item's face, or the question above a target's gap.
  std::shared_ptr<Berth> berth = std::make_shared<Berth>();
};

/// Items and targets are known before any is laid out, since each takes its size from the others.
struct Board {
  Node node;
  Context context;
  std::vector<Member> items;
  std::vector<Member> targets;
};

Board gather_members(const Node& node, const Context& context);
const Member& named(const std::vector<Member>& members, const Node& name);

Hit hit_of(const Member& item);
std::vector<Node> targets_of(const Member& item);
/// Whether `item` has a target where it is right, and not only ones where it is called wrong.
bool belongs_somewhere(const Member& item, const Board& board);
bool is_slot(const Member& target);
/// A setting for when `item` lands on `target`, which either of them may have.
Node of_pair(const Member& item, const Member& target, std::string_view key);
/// Whether any item, on any target, has the setting `key`, as "right" or "wrong" feedback.
bool names_any(const Board& board, std::string_view key);

}  // namespace tolva::drag
