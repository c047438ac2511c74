#include "exercises/step_chain.hpp"

#include "exercises/rounds.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/footer.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int usual_step_ends = 40;
constexpr int example_shows = 12;  // Half a second to read the answer before the step passes.
constexpr auto usual_step_answer = "ans_1";

struct Step {
  int number;
  Span frames;  ///< From the one that wires it to the one on which it waits.
  std::string button;
  std::string answer;
  std::string timer;  ///< The clip that sends the chain on; it may be the answer itself.
  std::string label;  ///< Where it sends it.
  bool by_itself;
};

Step read_step(const Round& round) {
  const int frame = round.own["frame"].frame(wiring_frame(round.board) + round.number - 1);
  const std::string answer = round.name("answer", usual_step_answer);
  return {.number = round.number,
          .frames = {frame, std::max(frame, round.own["waits"].frame(frame))},
          .button = round.name("button", "button_1"),
          .answer = answer,
          .timer = round["timer"].is("none") ? answer : round.name("timer", "listner"),
          .label = round.name("label", "p1"),
          .by_itself = round.own["by_itself"].flag(false)};
}

Action read_step_wiring(const Step& step, const Round& round, const Context& context) {
  std::vector<Action> touch{act::start(step.answer)};
  if (!step.by_itself && step.timer != step.answer) touch.push_back(act::start(step.timer));
  if (round["hides_itself"].flag(false)) touch.push_back(act::hide(step.button));
  std::vector<Action> steps{act::on_click(step.button, "step", act::all(std::move(touch)))};
  if (step.by_itself) steps.push_back(act::start(step.timer));
  steps.push_back(wire_voice(step.button, read_voice(round, context)));
  return act::all(std::move(steps));
}

/// Only the present step has a button, so that no touch can send the chain back.
Piece key_of(const Step& step, const Round& round, const Piece& number) {
  if (round["choose"].flag(false)) {
    return key_among_others(step.button, number, wiring_frame(round.board), step.frames);
  }
  const Piece key = scene::button(step.button, scene::key(scene::text("?")));
  const Piece to_come = step.frames.first > 1
                            ? scene::during(scene::key_to_come(), {1, step.frames.first - 1})
                            : Piece{};
  return scene::layers({to_come, scene::during(scene::popping(key), step.frames)});
}

/// The answer and the timer, which is what the pupil watches until the next step opens.
Piece clips_of(const Step& step, const Round& round, const Piece& number, const Context& context) {
  const bool chosen = round["choose"].flag(false);
  // A number chosen in its turn keeps its tick, so that the class sees how far the order has gone.
  const Piece solved =
      chosen ? scene::layers({scene::solved(number), scene::verdict_mark(scene::Verdict::right)})
             : scene::solved(number);
  Symbol timer = sender(round, usual_step_ends, step.label);
  Piece meanwhile = context.thing(round["meanwhile"]);
  if (step.by_itself) {
    // What the round says meanwhile, such as a note that this answer comes by itself, stays. The
    // "?" stands until the step's last half second, so that the class calls out the number first.
    const int shows = std::max(example_shows, timer.length - example_shows);
    meanwhile = scene::layers({meanwhile, scene::during(scene::popping(solved), {shows})});
  } else if (chosen) {
    meanwhile = scene::layers({meanwhile, scene::verdict_sound(scene::Verdict::right)});
  }
  // The round's own words stand in the footer while it runs, where the slide's note gives way.
  meanwhile = scene::during(meanwhile, {2, timer.length - 1});
  scene::leading_notes(timer, {2, timer.length - 1});
  if (step.timer == step.answer) {
    return scene::answer_clip(timer, step.answer, scene::layers({solved, meanwhile}));
  }
  const Draft answer = read_round_answer(round, usual_step_answer, context);
  // Nothing starts the answer of a worked example, so it is simply left standing afterwards.
  const Piece example = step.by_itself ? scene::moving(solved, {}) : Piece{};
  return scene::layers({scene::during(example, {step.frames.last + 1}),
                        scene::floating(scene::clip(timer, step.timer, meanwhile)),
                        scene::answer_clip(answer.symbol, answer.name, solved)});
}

/// Puts each step's label where the next one begins. Gives the frame after the last step.
int link(Symbol& chain, std::vector<Step> steps, const Node& node) {
  std::ranges::sort(steps, {}, &Step::number);
  const int closing = steps.back().frames.last + 1;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const int next = i + 1 < steps.size() ? steps[i + 1].frames.first : closing;
    if (next <= steps[i].frames.last) node["kind"].fail("its steps' frames must rise");
    chain.label(steps[i].label, next);
  }
  chain.stop_on(std::max(closing, node["end"].frame(closing)));
  return closing;
}

}  // namespace

Piece step_chain(const Node& node, const Context& context) {
  Draft chain = read_draft(node, context);
  std::vector<Step> steps;
  const Piece content =
      read_rounds(node, chain.context, [&](const Round& round, const Context& inside) {
        const Step step = steps.emplace_back(read_step(round));
        chain.symbol.on(step.frames.first, read_step_wiring(step, round, inside))
            .stop_on(step.frames.last);
        const Piece number = inside.thing(round.own["shows"]);
        const Piece clips =
            scene::during(clips_of(step, round, number, inside), {step.frames.first});
        return scene::layers({key_of(step, round, number), clips});
      });
  const int closing = link(chain.symbol, std::move(steps), node);
  chain.symbol.on(closing, scene::finish_exercise);
  return chain.finish(scene::layers({content, praise(closing)}));
}

}  // namespace tolva
