#include "exercises/question_clip.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/speech.hpp"
#include "scene/text.hpp"
#include "toolkit/draft.hpp"

namespace tolva {
namespace {

using scene::Piece;

/// Where the answer begins: the frame after the key is wired.
constexpr auto answer_label = "z1";

/// The answer shows what is said, unless the file gives something else, as a silent one must.
Piece shown_answer(const Node& node, const Context& context, const std::string& said) {
  const Node shows = node["shows"];
  if (!shows && !node.has("says")) {
    node.fail("a question clip that says nothing needs shows: to give its answer");
  }
  if (shows && !shows.is_text()) return context.thing(shows);
  // A sentence stands in one line where it can, so that the picture above keeps its room.
  const std::string words = shows ? shows.text() : said;
  const double size = std::max(24.0, scene::size_to_fit(words, {32, true}, 640, context.ruler()));
  return scene::label(words, {size, true});
}

/// The key that is touched for the answer, with an ear on it when the answer is heard.
Piece answer_key(const std::string& button, bool heard) {
  scene::Pieces face;
  if (heard) face.push_back(scene::icon(scene::Icon::listen));
  face.push_back(scene::label("Answer", {26, true}));
  return scene::button(button, scene::key(scene::row(std::move(face))));
}

}  // namespace

Piece question_clip(const Node& node, const Context& context) {
  node.require("button");
  node.require("wiring");
  node.require("stop");
  // Unlike a waiting clip, it plays its intro as soon as it is placed, and holds where it wires.
  Draft clip = read_draft(node, context);
  const int wiring = node["wiring"].frame();
  const int answer_from = wiring + 1;
  const int ends = node["stop"].frame();
  if (ends <= answer_from) {
    node["stop"].fail("the answer needs frames of its own: stop after frame " +
                      std::to_string(answer_from));
  }
  clip.symbol.stop_on(wiring).label(answer_label, answer_from);

  // The jump comes first, so that the voice starts with the answer's first frame.
  std::vector<Action> touch{act::jump({}, std::string(answer_label))};
  std::string said;
  if (node.has("says")) {
    const std::string recording = context.recording(node["says"]);
    touch.push_back(act::say(recording));
    said = scene::words_of(context.lines_of(recording, answer_from));
  }
  const std::string button = node["button"].text();
  clip.symbol.on(wiring, act::on_click(button, "answer", act::all(std::move(touch))));

  const Piece answer = shown_answer(node, context, said);
  // A plain "?" until the key is touched, for the answer is said, not written; then the answer,
  // which springs up at each touch.
  const Motion pop = scene::motions::pop(Motion::Clock::playhead);
  const Piece slot =
      scene::layers({scene::during(scene::key_to_come(), {1, wiring}),
                     scene::during(scene::moving(scene::solved(answer), pop), {answer_from})});

  const Piece key = answer_key(button, node.has("says"));
  const Piece own = clip.context.content(node);
  // What the question is about stands beside the key and its answer, as tall as the card: above
  // them, a scene would be no taller than a third of the slide, its people too small to see from
  // the back of the room.
  if (!own) return clip.finish(scene::card(scene::row({key, slot})));
  return clip.finish(scene::card(scene::row({own, scene::column({key, slot})})));
}

}  // namespace tolva
