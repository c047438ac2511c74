#include "exercises/counting_picker.hpp"

#include "player/plain_clips.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Verdict;

constexpr auto wrong_clip = "sad";

struct Pick {
  std::string button;
  std::string starts;
  bool is_right;
};

struct Tally {
  std::ptrdiff_t left_to_find = 0;
};

Action wire_picks(std::vector<Pick> picks, Action when_done) {
  return [picks = std::move(picks), when_done = std::move(when_done)](Clip& picker) {
    picker.memory<Tally>().left_to_find = std::ranges::count(picks, true, &Pick::is_right);
    for (const Pick& pick : picks) {
      picker.on_click(pick.button, "pick", [pick, when_done](Clip& self) {
        self.child(pick.starts).jump_and_play(2);
        self.child(pick.button).hide();
        if (pick.is_right && --self.memory<Tally>().left_to_find == 0) when_done(self);
      });
    }
  };
}

/// The key, on the gap that it leaves when it is picked; a right one's answer fills that gap.
Piece read_look(const Node& cell, const Context& context) {
  const Piece face = context.content(cell);
  scene::Pieces stack{scene::gap(), scene::button(cell["button"].text(), scene::key(face))};
  if (const Node answer = cell["answer"]) {
    const Piece tick = scene::floating(scene::verdict_mark(Verdict::right));
    const Piece found =
        scene::layers({scene::solved(face), tick, scene::verdict_sound(Verdict::right)});
    stack.push_back(read_answer(answer, context, found));
  }
  return scene::layers(std::move(stack));
}

}  // namespace

Piece counting_picker(const Node& node, const Context& context) {
  Draft picker = read_draft(node, context);
  std::vector<Pick> picks;
  const auto cell = [&](const Node& keys, const Context& inside) {
    const Node answer = keys["answer"];
    picks.push_back({keys["button"].text(), answer ? name_in(answer) : wrong_clip, bool(answer)});
    return read_look(keys, inside);
  };
  const Piece content = picker.context.with_cells("button", cell).content(node);
  on_wiring_frame(picker.symbol, node,
                  wire_picks(std::move(picks), read_statements(node["when_done"], context)));
  return picker.finish(
      scene::layers({content, scene::feedback_clip({}, wrong_clip, Verdict::wrong)}));
}

}  // namespace tolva
