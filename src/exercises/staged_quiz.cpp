#include "exercises/staged_quiz.hpp"

#include "exercises/right_wrong_choice.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "toolkit/plain_clips.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int time_to_see_the_answer = 36;

/// The frame on which the quiz stops for a question, or at its end.
int frame_of(const Node& stage) {
  return stage.or_self("frame").frame();
}

/// The frame on which `next` takes the place of `question`. An advance clip has shown the answer
/// by the time the quiz moves; without one, the answered question stays for a moment.
int change_frame(const Node& question, const Node& next) {
  const int left = frame_of(question) + 1;
  if (frame_of(next) < left) next.fail("this must come after the question before it");
  const int usual = question["advance"].is_map() ? left : left + time_to_see_the_answer;
  return std::clamp(next["from"].frame(usual), left, frame_of(next));
}

Question read_stage(const Node& node, const Node& quiz, int change, bool last,
                    const Context& context) {
  const Node advance = node["advance"];
  if (!node.has("right")) {
    // The question is a clip of its own, which starts the quiz's advance clip.
    if (!advance.is_map()) node.require("right");
    const Piece piece = scene::layers({context.content(node), read_answer(advance, context, {})});
    return {.keys = {piece, act::all({})}};
  }
  Staging staging{.quiz = quiz, .last = last};
  if (change > frame_of(node) + 1) staging.closes = frame_of(node);
  if (advance.is_map()) {
    staging.answer = advance;
  } else {
    staging.when_right = act::jump({}, context.destination(advance));
  }
  return read_question(node, context, staging);
}

Piece read_end(const Node& node, const Context& context) {
  if (Piece own = context.content(node)) return own;
  const Piece cup = scene::picture(context.picture("trophy", node));
  return scene::column({scene::popping(cup), scene::bold(scene::text("You did it!"))});
}

}  // namespace

Piece staged_quiz(const Node& node, const Context& context) {
  Draft quiz = read_draft(node, context);
  const std::vector<Node> questions = node["questions"].items();
  if (questions.empty()) node["questions"].fail("expected a list of questions");
  const Node end = node["end"];

  scene::Pieces stages;
  // A question's praise outlasts its keys while the quiz moves on, and goes when the next
  // question comes; the last one's stays to the end.
  scene::Pieces feedback;
  int first = 1;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const Node& stage = questions[i];
    const int frame = frame_of(stage);
    const int change = change_frame(stage, i + 1 < questions.size() ? questions[i + 1] : end);
    const bool last = i + 1 == questions.size();
    const Question question = read_stage(stage, node, change, last, quiz.context);
    quiz.symbol.stop_on(frame).on(frame, scene::exercise_wiring(question.keys.wire));

    const Node advance = stage["advance"];
    const std::string label = (advance.is_map() ? advance["hand_off"]["to"] : advance).text();
    if (!quiz.symbol.labels.contains(label)) quiz.symbol.label(label, frame + 1);

    const Span asked{std::exchange(first, change), change - 1};
    stages.push_back(scene::during(question.keys.piece, asked));
    feedback.push_back(last ? scene::during(question.feedback, {asked.first})
                            : scene::during(question.feedback, asked));
  }
  quiz.symbol.stop_on(frame_of(end));
  stages.push_back(scene::during(read_end(end, quiz.context), {first}));
  stages.push_back(quiz.context.content(node));
  return quiz.finish(scene::layers({scene::layers(stages), scene::layers(feedback)}));
}

}  // namespace tolva
