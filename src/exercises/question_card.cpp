#include "exercises/question_card.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/speech.hpp"
#include "scene/text.hpp"
#include "toolkit/draft.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr auto key_name = "button_9";

/// Waits as a plain card with a "?", as large as the answer that it hides; once started it thinks
/// aloud, with dots, until the voice gives the sentence, which then comes in and stays.
Piece read_answer_clip(const Node& node, const Context& context) {
  node.require("cue");
  const Draft draft = read_draft(node, context, Ending::at_last_cue);
  const int says_at = draft.context.speech().empty() ? 2 : draft.context.speech().front().cue;
  // Large, each line of the recording on a line of its own, and the room for them kept free from
  // the start, so that nothing moves when the answer comes.
  scene::Pieces lines;
  scene::Pieces blanks;
  for (const scene::Line& line : draft.context.speech()) {
    const Font font{scene::size_to_fit(line.words, {34, true}, 760, context.ruler()), true};
    lines.push_back(scene::label(line.words, font, theme::right));
    blanks.push_back(scene::label(std::string(line.words.size(), ' '), font));
  }
  Piece shown = draft.context.content(node);
  if (!shown) shown = scene::column(std::move(lines), 2);
  const Piece room = scene::padded(scene::column(std::move(blanks), 2), 14, 5);
  const Piece thinking = scene::during(
      scene::moving(scene::label("…", {40, true}, theme::teal), *scene::motions::named("pulse")),
      {2, std::max(2, says_at - 1)});
  return scene::answer_clip(
      draft.symbol, draft.name, scene::solved(shown),
      scene::layers({room, scene::on_frame(scene::key_to_come(), 1), thinking}), says_at);
}

}  // namespace

Piece question_card(const Node& node, const Context& context) {
  node.require("answer");
  Draft card = read_draft(node, context);
  // It holds and wires where it asks, unless it plays on past its question.
  const scene::Lines& question = card.context.speech();
  const int asks_at = question.empty() ? 1 : question.back().cue;
  const int wiring = node["wiring"].frame(asks_at);
  const std::string answer = name_in(node["answer"]);
  card.symbol.stop_on(wiring).on(wiring, act::on_click(key_name, "answer", act::start(answer)));

  const Piece key =
      scene::button(key_name, scene::key(scene::row({scene::icon(scene::Icon::listen),
                                                     scene::label("Answer", {26, true})})));
  // The picture beside the question, where it can take the whole height of the card; the answer
  // has a line of its own, so that a long sentence keeps its size.
  scene::Pieces words;
  if (!question.empty()) words.push_back(scene::label(scene::words_of(question), {30, true}));
  words.push_back(key);
  words.push_back(read_answer_clip(node["answer"], card.context));
  const Piece own = card.context.content(node);
  const Piece asked = scene::column(std::move(words));
  return card.finish(scene::card(own ? scene::row({own, asked}) : asked));
}

}  // namespace tolva
