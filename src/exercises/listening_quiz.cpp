/*
 * Builds a quiz that gives one frame to a round, with a closing frame after the last that finishes
 * the exercise. The keypad on a frame is made of full grids laid over one another, each with a
 * single place filled. The right number is a fresh clip in each round, while five wrong buttons
 * stay through the rounds and are turned to the round's frame by the quiz. A right touch plays
 * that round's clip, which is given the label of the next frame to send the quiz to.
 */
#include "exercises/listening_quiz.hpp"

#include "exercises/rounds.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Pieces;
using scene::Verdict;

constexpr int usual_question_ends = 25;
constexpr int wrong_keys = 5;

struct HeardQuestion {
  Round round;
  Pieces choices;
  std::size_t right;  ///< Among the choices.
};

HeardQuestion read_heard_question(const Round& round, const Context& context) {
  const std::vector<Node> choices = round.own["among"].items();
  const auto is_right = [right = round.own["shows"].text()](const Node& n) { return n.is(right); };
  // The five wrong buttons and the one right answer need six places. A second copy of the right
  // number is refused too, since it would land on a wrong button.
  if (choices.size() != wrong_keys + 1 || std::ranges::count_if(choices, is_right) != 1) {
    round.own["among"].fail("expected six numbers, with the right one among them once");
  }
  // `right` is found among the nodes but used as a place among the pieces, so both lists have to
  // keep the same order. The check above makes sure that find_if finds something.
  return {round, context.things(round.own["among"]),
          static_cast<std::size_t>(std::ranges::find_if(choices, is_right) - choices.begin())};
}

Piece keypad(Pieces keys) {
  for (Piece& key : keys) key = scene::at_least(scene::zoomed(key, 1.25), {180, 130});
  return scene::grid(std::move(keys), 3, 22);
}

/// `piece` where choice `place` stands, with the room of the other choices left empty.
Piece in_place_of(const HeardQuestion& question, std::size_t place, const Piece& piece) {
  // The whole keypad is laid out at each call, so that keys drawn by different clips fall into the
  // places of one common grid.
  Pieces keys;
  for (const Piece& choice : question.choices) keys.push_back(scene::room_of(scene::key(choice)));
  keys[place] = piece;
  return keypad(std::move(keys));
}

/// The right number is a clip with a button of its own, and sends the quiz on when it has played.
Piece right_answer(const HeardQuestion& question, const std::string& label) {
  const Round& round = question.round;
  const std::string button = round.name("button", "button_2");
  const std::string own_label = counted_on("a1", round.number - 1);
  Symbol symbol = sender(round, usual_question_ends, label);
  // The quiz holds the wrong keys, and with them any "Try again." still standing.
  const Action clear = [](Clip& self) { scene::clear_wrong_marks(self.parent()); };
  // The touch jumps to frame 2, from which the solved number and its mark are shown over the key.
  symbol.label(own_label, 2)
      .on(1, act::on_click(button, "right", act::all({act::jump({}, own_label), clear})));
  const Piece number = question.choices[question.right];
  const Piece found =
      scene::layers({scene::popping(scene::solved(number)), scene::verdict_mark(Verdict::right),
                     scene::verdict_sound(Verdict::right)});
  const Piece look =
      scene::layers({scene::button(button, scene::key(number)), scene::during(found, {2})});
  return scene::on_frame(in_place_of(question, question.right, scene::clip(symbol, {}, look)),
                         round.number);
}

/// A wrong button is wired once and lasts through all rounds. So that the right number is not the
/// only one that changes, it has a frame for each round, with another number in another place.
Piece wrong_button(const std::vector<HeardQuestion>& questions, std::size_t index,
                   const std::string& name) {
  Pieces frames;
  for (const HeardQuestion& question : questions) {
    // Steps over the right place: with `right` at 2, indexes 0 and 1 keep their places, and 2, 3
    // and 4 move on to 3, 4 and 5.
    const std::size_t place = index < question.right ? index : index + 1;
    const int frame = question.round.number;
    frames.push_back(
        scene::on_frame(in_place_of(question, place, scene::key(question.choices[place])), frame));
  }
  const int rounds = static_cast<int>(questions.size());
  // It has as many frames as there are rounds, and rests on the first until the quiz holds it on
  // another.
  const Symbol symbol = Symbol{.role = Symbol::Role::button, .length = rounds}.stop_on(1);
  return scene::during(scene::clip(symbol, name, scene::layers(std::move(frames))), {1, rounds});
}

/// Wires the wrong buttons, and gives them with their feedback.
Pieces add_wrong_buttons(Symbol& quiz, const std::vector<HeardQuestion>& questions,
                         const Node& node) {
  const bool shared = node.has("one_feedback");
  Pieces pieces;
  std::vector<Action> wiring;
  for (int i = 0; i < wrong_keys; ++i) {
    const std::string button = counted_on("btn_1", i);
    // With one_feedback the five buttons start one clip of that name, which is therefore added for
    // the first of them alone. Otherwise each button has a clip of its own, named by counting on
    // from "sad1".
    const std::string feedback = node["one_feedback"].text(counted_on("sad1", i));
    wiring.push_back(act::on_click(button, "wrong", act::start(feedback)));
    for (const HeardQuestion& question : questions) {
      // Round 3 turns the button to its frame 3, where that round's wrong number stands.
      quiz.on(question.round.number, act::hold(button, question.round.number));
    }
    pieces.push_back(wrong_button(questions, static_cast<std::size_t>(i), button));
    if (!shared || i == 0) pieces.push_back(scene::feedback_clip({}, feedback, Verdict::wrong));
  }
  quiz.on(1, scene::exercise_wiring(act::all(std::move(wiring))));
  return pieces;
}

}  // namespace

Piece listening_quiz(const Node& node, const Context& context) {
  Draft quiz = read_draft(node, context);
  std::vector<HeardQuestion> questions;
  for (const Node& cell : node["rounds"].items()) {
    // Rounds count from 1, because their numbers serve as frames of the quiz and of the wrong
    // buttons.
    questions.push_back(
        read_heard_question({{cell, node}, static_cast<int>(questions.size()) + 1}, context));
  }
  if (questions.empty()) node["rounds"].fail("expected a list of rounds");

  Pieces keys = add_wrong_buttons(quiz.symbol, questions, node);
  Pieces listen_keys;
  Pieces found;
  for (const HeardQuestion& question : questions) {
    const Round& round = question.round;
    const std::string listen = round.name("listen", "snd_1");
    const std::string label = round.name("label", "t1");
    const Action wire = wire_voice(listen, read_voice(round, context));
    // The label lands one frame on, where the right answer leads. With four rounds the labels
    // stand on frames 2 to 5, and 5 is `end`, so the last answer leads to the closing frame.
    quiz.symbol.on(round.number, wire).stop_on(round.number).label(label, round.number + 1);
    listen_keys.push_back(listen_key(round, listen));
    keys.push_back(right_answer(question, label));
    found.push_back(scene::solved(question.choices[question.right]));
  }

  const int end = static_cast<int>(questions.size()) + 1;
  quiz.symbol.stop_on(end).on(end, scene::finish_exercise);
  // No key of the rounds is drawn on this frame, so the numbers found take over the keypad, in the
  // order of the rounds.
  keys.push_back(scene::during(keypad(std::move(found)), {end}));
  const Piece board = with_listen_keys(std::move(listen_keys), scene::layers(std::move(keys)));
  return quiz.finish(scene::layers({board, praise(end), quiz.context.content(node)}));
}

}  // namespace tolva
