/*
 * Runs the dragging that a board's rules describe. The wiring action gives each item a press and a
 * release handler: pick_up starts the drag and notes the item, and put_down ends it and either
 * accepts the drop or deals with the miss. Both share the Progress in the board's memory.
 */
#include "exercises/drag_rules.hpp"

namespace tolva::drag {
namespace {

struct Progress {
  const Item* pressed = nullptr;
  std::size_t hits = 0;
};

/// A clip that has answered before, or is still answering, is rewound: every drop is answered.
void play_from_rest(Clip& waiting) {
  if (waiting.frame() != 1) waiting.jump_and_stop(1);
  waiting.play();
}

bool lands_on(const Drop& drop, const Item& rule, Clip& board, const Clip& item) {
  const Clip& target = board.child(drop.target);
  // A full slot would swallow an item that another slot needs.
  if (drop.is_slot && rule.hit == Hit::hide && target.frame() == filled_frame) return false;
  return item.box().overlaps(target.box());
}

void accept(const Drop& drop, const Item& rule, Clip& board, Clip& item) {
  Clip& target = board.child(drop.target);
  if (rule.hit == Hit::snap) {
    // Moves by the distance between the centres, as a clip's position need not be its centre:
    // position 80, centre 100 and target centre 150 give 130.
    item.move_to(item.position() + target.box().centre() - item.box().centre());
  }
  if (rule.hit == Hit::hide) {
    item.hide();
  } else {
    item.jump_and_stop(placed_frame);
  }
  for (const std::string& name : drop.starts) play_from_rest(board.child(name));
  if (drop.is_slot) target.jump_and_stop(filled_frame);
  drop.then(board);
}

void send_home(Clip& item) {
  // An item let go exactly at home was not carried, so it does not shake.
  const Point home = item.placement().position;
  if (item.position() == home) return;
  item.move_to(home);
  item.jump_and_play(resting_frame + 1);
}

void pick_up(const Rules& rules, const Item& rule, Clip& board, Clip& item) {
  board.stage().start_drag(item);
  item.bring_to_front();
  item.jump_and_stop(resting_frame);
  board.memory<Progress>().pressed = &rule;
  rules.on_press(board);
}

void put_down(const Rules& rules, const Item& rule, Clip& board, Clip& item) {
  board.stage().stop_drag();
  auto& progress = board.memory<Progress>();
  // With `matched_at_press` the pressed item's targets count, though the released item is the one
  // moved. With nothing pressed yet, the release is ignored.
  const Item* tested = rules.matched_at_press ? progress.pressed : &rule;
  if (tested == nullptr) return;
  const auto drop = std::ranges::find_if(
      tested->drops, [&](const Drop& each) { return lands_on(each, rule, board, item); });
  if (drop != tested->drops.end()) {
    accept(*drop, rule, board, item);
    // Tests for equality, so later hits do not run `when_done` again.
    if (++progress.hits == rules.items.size()) rules.when_done(board);
  } else if (rule.returns || !item.box().overlaps(stage_box)) {
    send_home(item);
  }
}

}  // namespace

Action wire(Rules rules) {
  // The handlers share ownership of the rules, because `&rule` and `pressed` point into them.
  return [all = std::make_shared<const Rules>(std::move(rules))](Clip& board) {
    board.memory<Progress>().hits = 0;
    for (const Item& rule : all->items) {
      Clip& item = board.child(rule.name);
      board.wire(item, Gesture::press, "pick up",
                 [all, &rule](Clip& self, Clip& target) { pick_up(*all, rule, self, target); });
      board.wire(item, Gesture::release, "put down",
                 [all, &rule](Clip& self, Clip& target) { put_down(*all, rule, self, target); });
      if (rule.hand_cursor) item.use_hand_cursor();
    }
  };
}

}  // namespace tolva::drag
