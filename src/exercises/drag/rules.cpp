#include "exercises/drag/rules.hpp"

#include <set>

#include "scene/feedback.hpp"

namespace tolva::drag {
namespace {

/// Nearer home than this, a release is a touch that went astray rather than a try.
constexpr double least_try = 20;

struct Progress {
  const Item* pressed = nullptr;
  std::size_t hits = 0;
  std::set<const Item*> in_place;  ///< Those that have been put where they belong.
  bool finished = false;           ///< All of them are, and so they stay.
};

/// Once the board is finished, an item that stands where it belongs stays there: it can no
/// longer be picked up, and neither can one that belongs nowhere. (One that was hidden where it
/// belongs may be shown again to be tried once more.)
bool is_kept(const Item& rule, const Progress& progress) {
  return rule.hit != Hit::hide && progress.finished && progress.in_place.contains(&rule);
}

bool belongs(const Item& item) {
  return std::ranges::any_of(item.drops, [](const Drop& drop) { return !drop.wrong; });
}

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

Clip* cross_of(const Clip& item) {
  if (item.holder() == nullptr) return nullptr;
  for (const auto& child : item.holder()->children()) {
    const auto* cross = child->recall<HomeCross>();
    if (cross != nullptr && cross->item == item.name()) return child.get();
  }
  return nullptr;
}

void accept(const Drop& drop, const Item& rule, Clip& board, Clip& item) {
  Clip& target = board.child(drop.target);
  if (rule.hit == Hit::snap) {
    item.move_to(item.position() + target.box().centre() - item.box().centre());
  }
  if (Clip* cross = cross_of(item)) cross->jump_and_stop(1);
  if (rule.hit == Hit::hide) {
    item.hide();
  } else {
    item.jump_and_stop(placed_frame);
  }
  for (const std::string& name : drop.starts) play_from_rest(board.child(name));
  if (drop.is_slot) target.jump_and_stop(filled_frame);
  drop.then(board);
}

/// False if it was at home already.
bool send_home(Clip& item) {
  const Point home = item.placement().position;
  if (item.position() == home) return false;
  item.move_to(home);
  item.jump_and_play(resting_frame + 1);
  return true;
}

bool lies_on_a_target(const Rules& rules, Clip& board, const Clip& item) {
  return std::ranges::any_of(rules.targets, [&](const std::string& name) {
    const Clip& target = board.child(name);
    return target.visible() && item.box().overlaps(target.box());
  });
}

/// An item let go on a target where it does not belong goes home and shakes its head there with a
/// cross, which makes the wrong sound where the file names no feedback clip for it. One let go
/// where there is no target at all, as a right word dropped short of its box, only goes back home,
/// and so does a word that belongs nowhere once the board is finished: neither is called wrong.
void answer_miss(const Rules& rules, const Item& rule, Clip& board, Clip& item) {
  if (item.frame() == placed_frame) item.jump_and_stop(resting_frame);
  const Point off = item.position() - item.placement().position;
  const bool is_a_try = std::max(std::abs(off.x), std::abs(off.y)) >= least_try;
  item.memory<Miss>().is_a_try = is_a_try;
  const bool goes_home = rule.returns || !item.box().overlaps(stage_box);
  if (board.memory<Progress>().finished || !lies_on_a_target(rules, board, item)) {
    if (goes_home) item.move_to(item.placement().position);
    return;
  }
  const bool went_home = goes_home && send_home(item);
  if (Clip* cross = cross_of(item); cross != nullptr && went_home && is_a_try) {
    play_from_rest(*cross);
  }
}

/// Every right drop takes away a wrong mark still standing, and is heard, as a wrong one is; the
/// last finishes the board: what is in its place stays there, and nothing is called wrong any
/// more. A board whose file names no praise then gives its own, so that a class knows that it is
/// done.
void count_in(const Rules& rules, const Item& rule, const Drop& drop, Clip& board) {
  if (drop.wrong) return;
  auto& in_place = board.memory<Progress>().in_place;
  in_place.insert(&rule);
  const auto belonging = static_cast<std::size_t>(std::ranges::count_if(rules.items, belongs));
  if (in_place.size() == belonging) {
    board.memory<Progress>().finished = true;
    scene::finish_exercise(board);
    if (rules.praises_itself) play_from_rest(board.child(scene::happy_clip));
    // Its ending may take it off the stage at once, and the sound outlives it.
    if (rules.sounds_finish) board.stage().play_sound(scene::right_sound);
  } else {
    scene::clear_wrong_marks(board);
    if (!drop.praised) board.stage().play_sound(scene::right_sound);
  }
}

void pick_up(const Rules& rules, const Item& rule, Clip& board, Clip& item) {
  const Progress& progress = board.memory<Progress>();
  if (is_kept(rule, progress) || (progress.finished && !belongs(rule))) return;
  // Its cross from the last try goes as it is taken up for the next.
  if (Clip* cross = cross_of(item)) cross->jump_and_stop(1);
  board.stage().start_drag(item);
  item.bring_to_front();
  // One taken out of its place is carried at the size that it has there, which may be that of a
  // sentence around it: a key's size would still cover the gap that it was drawn out of.
  if (item.frame() != placed_frame) item.jump_and_stop(resting_frame);
  board.memory<Progress>().pressed = &rule;
  rules.on_press(board);
}

void put_down(const Rules& rules, const Item& rule, Clip& board, Clip& item) {
  board.stage().stop_drag();
  auto& progress = board.memory<Progress>();
  // A finger that lifts over a kept item, which it could not pick up, answers nothing.
  if (is_kept(rule, progress)) return;
  const Item* tested = rules.matched_at_press ? progress.pressed : &rule;
  if (tested == nullptr) return;
  const auto drop = std::ranges::find_if(
      tested->drops, [&](const Drop& each) { return lands_on(each, rule, board, item); });
  if (drop != tested->drops.end()) {
    accept(*drop, rule, board, item);
    count_in(rules, rule, *drop, board);
    if (++progress.hits == rules.items.size()) rules.when_done(board);
  } else {
    progress.in_place.erase(&rule);
    answer_miss(rules, rule, board, item);
  }
}

}  // namespace

Action wire(Rules rules) {
  return [all = std::make_shared<const Rules>(std::move(rules))](Clip& board) {
    auto& progress = board.memory<Progress>();
    progress.hits = 0;
    progress.in_place.clear();
    progress.finished = false;
    // Its praise stays until the board is cleared, as by its replay, to be done again.
    if (all->praises_itself) board.child(scene::happy_clip).jump_and_stop(1);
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
