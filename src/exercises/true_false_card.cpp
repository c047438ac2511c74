#include "exercises/true_false_card.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Verdict;

constexpr int right_frame = 2;
constexpr int wrong_frame = 3;
constexpr Rect banner_place{382, theme::footer.y + 3, 196, 50};

/// A mark on the key and a word in the footer. They move by their age, as the card may hold at
/// once.
Piece outcome(Verdict verdict) {
  const bool right = verdict == Verdict::right;
  const Motion motion = right ? scene::motions::pop() : scene::motions::shake();
  const Piece seen_and_heard = scene::layers({
      scene::moving(scene::verdict_mark(verdict), motion),
      scene::moving(scene::pinned(scene::verdict_banner(verdict), banner_place), motion),
      scene::verdict_sound(verdict),
  });
  return scene::floating(
      right ? scene::during(seen_and_heard, {right_frame, right_frame})
            : scene::during(scene::clip({}, "sad_1", seen_and_heard), {wrong_frame}));
}

Piece choice(std::string button, std::string word, bool right) {
  return scene::layers({scene::button(std::move(button), scene::key(scene::text(std::move(word)))),
                        outcome(right ? Verdict::right : Verdict::wrong)});
}

}  // namespace

Piece true_false_card(const Node& node, const Context& context) {
  Draft card = read_draft(node, context);
  const bool is_true = node["is"].choice<bool>({{"true", true}, {"false", false}});
  if (!node.has("is")) node["is"].fail("");

  card.symbol.stop_on(1).stop_on(right_frame).stop_on(std::max(card.symbol.length, wrong_frame));
  card.symbol.on(1, [is_true](Clip& self) {
    self.on_click("button_1", "choose", act::hold({}, is_true ? right_frame : wrong_frame));
    self.on_click("button_2", "choose", act::jump({}, is_true ? wrong_frame : right_frame));
  });

  const Piece sentence =
      scene::with_traits(scene::flush_left(card.context.content(node)), {.widens = true});
  const Piece keys =
      scene::grid({choice("button_1", "True", is_true), choice("button_2", "False", !is_true)});
  const Piece found = scene::during(scene::plate(scene::right_finish), {right_frame, right_frame});
  return card.finish(
      scene::layers({scene::plate(), found, scene::padded(scene::row({sentence, keys}), 18, 14)}));
}

}  // namespace tolva
