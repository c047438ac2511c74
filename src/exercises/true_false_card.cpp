#include "exercises/true_false_card.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"
#include "toolkit/board.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Verdict;

constexpr int right_frame = 2;
constexpr int wrong_frame = 3;
constexpr auto wrong_clip = "sad_1";

/// A mark on the key and a word in the footer. They move by frames of their own, since the card
/// may hold at once.
Piece outcome(Verdict verdict) {
  const Motion motion = scene::verdict_motion(verdict, Motion::Clock::playhead);
  const Piece look = scene::layers({scene::moving(scene::verdict_mark(verdict), motion),
                                    scene::moving(scene::placed_banner(verdict), motion)});
  return scene::floating(
      verdict == Verdict::right
          ? scene::on_frame(scene::outcome_clip({}, verdict, look), right_frame)
          : scene::during(scene::outcome_clip(wrong_clip, verdict, look), {wrong_frame}));
}

using Jump = Action (*)(std::string who, Destination destination);

Wired choice(const std::string& button, std::string word, bool right, Jump jump, Span wrong) {
  // A card that shows the cross already keeps that clip, so it has to be played again.
  const Action touch = right ? act::all({jump({}, right_frame), scene::finish_exercise})
                             : act::all({jump({}, wrong_frame), act::jump(wrong_clip, 1)});
  // Once the card is solved, its wrong frames still show which answer was right: the other key
  // plays them as before, but without a word of a wrong answer.
  const Piece kept =
      right ? scene::during(
                  scene::once_finished(scene::floating(scene::verdict_mark(Verdict::right))), wrong)
            : Piece{};
  return {scene::layers({scene::button(button, scene::key(scene::text(std::move(word)))),
                         outcome(right ? Verdict::right : Verdict::wrong), kept}),
          act::on_click(button, "choose", touch)};
}

}  // namespace

Piece true_false_card(const Node& node, const Context& context) {
  node.require("is");
  const bool is_true = node["is"].flag(true);
  Draft card = read_draft(node, context);
  const Span wrong{wrong_frame, std::max(card.symbol.length, wrong_frame)};
  const Wired yes = choice("button_1", "True", is_true, act::hold, wrong);
  const Wired no = choice("button_2", "False", !is_true, act::jump, wrong);

  card.symbol.stop_on(1).stop_on(right_frame).stop_on(wrong.last);
  card.symbol.on(1, scene::exercise_wiring(act::all({yes.wire, no.wire})));

  const Piece sentence =
      scene::with_traits(scene::flush_left(card.context.content(node)), {.widens = true});
  const Piece content = scene::row({sentence, scene::grid({yes.piece, no.piece})});
  const Piece green = scene::plate(scene::right_finish);
  // The praise stays too: a solved card never looks unanswered again.
  const Piece found = scene::layers({scene::on_frame(green, right_frame),
                                     scene::during(scene::once_finished(green), wrong),
                                     scene::floating(scene::placed_praise_once_finished(wrong))});
  return card.finish(scene::layers({scene::plate(), found, scene::padded(content, 18, 14)}));
}

}  // namespace tolva
