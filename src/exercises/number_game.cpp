/*
 * Builds a game that holds on one frame per round until that round's number is touched. The touch
 * starts two clips: one shows the number as solved, the other shows the tick and is given the
 * label of the next frame to send the game to. The names are read once per round, and wiring,
 * labels and looks are made from them, so that they meet. The frame after the last round finishes
 * the exercise.
 */
#include "exercises/number_game.hpp"

#include "exercises/rounds.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int usual_round_ends = 15;
constexpr int usual_game_end = 25;
constexpr int tick_frames = 72;  // The tick outlasts the round: three seconds, as a verdict stands.
// Serves both the name that the touch starts and the reading of the answer clip, so that the two
// agree when a round gives no name.
constexpr auto usual_round_answer = "ans_1";

struct Names {
  std::string button;
  std::string listen;
  std::string answer;
  std::string timer;
  std::string label;
};

Names read_names(const Round& round) {
  return {round.name("button", "btn_1"), round.name("listen", "button_2"),
          round.name("answer", usual_round_answer), round.name("timer", "listner_1"),
          round.name("label", "n2")};
}

// With answer_speaks off, the number's key is wired with an empty Voice, while the listen key
// keeps the round's.
Action read_round_wiring(const Names& names, const Round& round, const Context& context) {
  const Voice voice = read_voice(round, context);
  const Action touch = act::all({act::start(names.answer), act::start(names.timer)});
  return act::all({act::on_click(names.button, "answer", touch),
                   wire_voice(names.button, round["answer_speaks"].flag(true) ? voice : Voice{}),
                   wire_voice(names.listen, voice)});
}

/// The number's key, which turns green once it has been found and stays so.
Piece read_number_look(const Names& names, const Round& round, const Context& context) {
  const Piece number = context.thing(round.own["shows"]);
  const Draft answer = read_round_answer(round, usual_round_answer, context);
  Symbol timer = sender(round, usual_round_ends, names.label);
  // This can only lengthen the clip: 15 frames become 72, but 90 stay 90.
  timer.length = std::max(timer.length, tick_frames);
  const Piece found =
      scene::layers({scene::answer_clip(answer.symbol, answer.name, scene::solved(number)),
                     scene::mark_clip(timer, names.timer, scene::Verdict::right)});
  scene::Pieces look{key_among_others(names.button, number, 1, {round.number, round.number}),
                     scene::during(found, {round.number})};
  // Keys of the round that nothing wires are drawn as nothing, so that no dead key looks alive.
  for (const std::string& idle : round.own["idle"].texts()) {
    look.push_back(scene::on_frame(scene::button(idle, {}), round.number));
  }
  return scene::layers(std::move(look));
}

}  // namespace

Piece number_game(const Node& node, const Context& context) {
  Draft game = read_draft(node, context);
  scene::Pieces listen_keys;
  const Piece content =
      read_rounds(node, game.context, [&](const Round& round, const Context& inside) {
        const Names names = read_names(round);
        game.symbol.on(round.number, read_round_wiring(names, round, inside))
            .stop_on(round.number)
            .label(names.label, round.number + 1);
        listen_keys.push_back(listen_key(round, names.listen));
        return read_number_look(names, round, inside);
      });
  // There is one listen key per round. They have to be counted here, before the list is moved away
  // below.
  const int closing = static_cast<int>(listen_keys.size()) + 1;
  // With six rounds the exercise finishes on frame 7 and the game plays on to 25 by default; with
  // thirty it stops on 31.
  game.symbol.stop_on(std::max(closing, node["end"].frame(usual_game_end)))
      .on(closing, scene::finish_exercise);
  return game.finish(
      scene::layers({with_listen_keys(std::move(listen_keys), content), praise(closing)}));
}

}  // namespace tolva
