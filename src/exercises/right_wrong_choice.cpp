#include "exercises/right_wrong_choice.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/footer.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "toolkit/plain_clips.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Verdict;

bool is_own(const std::string& way) {
  return way.find('.') == std::string::npos;
}

/// A silent clip that shows `look` for a while each time it is started.
Piece flash(const std::string& name, const Piece& look, Verdict verdict) {
  const Motion pop = scene::motions::pop(Motion::Clock::playhead);
  const Piece moved = scene::moving(look, pop);
  return verdict == Verdict::right ? scene::flash_clip({}, name, moved)
                                   : scene::wrong_flash_clip({}, name, moved);
}

/// A key's second feedback clip: a face beside the banner of its first.
Piece face_clip(const std::string& name, Verdict verdict, const Context& context,
                const Node& cell) {
  const bool right = verdict == Verdict::right;
  const std::string face = context.picture(right ? "star-struck" : "thinking-face", cell);
  const Rect place{right ? 258.0 : 722.0, theme::footer.y + 5, 46, 46};
  return flash(name, scene::pinned(scene::picture(face), place), verdict);
}

Piece mark_on_key(Verdict verdict) {
  const Piece mark = scene::verdict_mark(verdict);
  return verdict == Verdict::right ? scene::floating(scene::answer_clip({}, "mark", mark))
                                   : flash("mark", mark, verdict);
}

/// A hand on one of the keys would look like the answer, so this hint is put in words.
Piece hint_in_words(const std::string& name, int wiring) {
  if (!is_own(name)) return {};
  // Once the right answer has been touched, the task is done, and the words do not come back.
  const Piece note =
      scene::note_until_done(scene::note(scene::text("Touch the right answer.")), {});
  return scene::unless_placed(
      name, scene::during(scene::floating(scene::clip({}, name, note)), {wiring}));
}

/// One of the keys to choose from. It takes the settings that it lacks from `right:` or `wrong:`.
struct Option : Cell {
  Verdict verdict;
  std::optional<Node> answer;
  bool leaves = false;  ///< Whether its touch moves a quiz on at once.

  bool hides_itself() const { return (*this)["hides_itself"].flag(false); }
  /// A key that stays in sight wears its own tick or cross, since a banner may serve several.
  bool wears_mark() const { return !answer && !hides_itself() && !leaves; }
  std::vector<std::string> starts() const {
    if (const Node clips = (*this)["starts"]) return clips.texts();
    return {verdict == Verdict::right ? scene::happy_clip : scene::sad_clip};
  }
};

/// Once the right answer is found, a wrong key that has nothing of its own to say no longer
/// answers a touch, and so it looks as a key does that nothing can wake.
bool falls_asleep_when_done(const Option& option) {
  return option.verdict == Verdict::wrong && !option.own.has("says");
}

std::string right_button(const Node& question) {
  return question["right"].or_self("button").text();
}

Option read_option(const Node& cell, const Node& question, const Staging& staging) {
  const bool right = cell["button"].is(right_button(question));
  const Node wrong = Cell{question, staging.quiz.value_or(question)}["wrong"];
  Option option{{cell, right ? question["right"] : wrong}, right ? Verdict::right : Verdict::wrong};
  if (right) option.answer = staging.answer;
  option.leaves = right && staging.when_right;
  if (option["answer"]) option.answer = option["answer"];
  return option;
}

Action wire_option(const Option& option, const Node& question, const Context& context,
                   const Staging& staging) {
  std::vector<std::string> clips = option.starts();
  if (option.answer && std::ranges::count(clips, name_in(*option.answer)) == 0) {
    clips.push_back(name_in(*option.answer));
  }
  std::vector<Action> steps;
  if (option.wears_mark()) steps.push_back(act::start(option.button() + ".mark"));
  for (const std::string& clip : clips) steps.push_back(act::start(clip));
  if (option.hides_itself()) steps.push_back(act::hide(option.button()));
  steps.push_back(read_hiding({option.own, question}));
  if (option.verdict == Verdict::right) {
    steps.emplace_back(staging.last ? scene::finish_exercise : scene::clear_wrong_marks);
  }
  if (option.leaves) steps.push_back(staging.when_right);

  // What `wrong:` gives every wrong key to say is its answer: "Oops! Try again.". A word that a
  // key says of its own is still heard after the finish.
  Voice voice = read_voice(option, context);
  voice.says_wrong = falls_asleep_when_done(option);
  return act::all({act::on_click(option.button(), "choose", act::all(std::move(steps))),
                   wire_voice(option.button(), std::move(voice))});
}

Piece option_look(const Option& option, const Context& context, const Staging& staging) {
  const Piece face = context.content(option.own);
  const Piece mark = option.wears_mark() ? mark_on_key(option.verdict) : Piece{};
  // Only the last question of a quiz sees its exercise finished while its keys stand.
  const Piece key = falls_asleep_when_done(option) && staging.last
                        ? scene::key_under(face, scene::while_finished(scene::plate()))
                        : scene::key(face);
  scene::Pieces stack{scene::button(option.button(), scene::layers({key, mark}))};
  if (option.answer) {
    // With no feedback clip beside it, the answer has to praise the pupil itself.
    const Piece praise = option.starts().empty() ? scene::verdict_sound(option.verdict) : Piece{};
    const Piece shown = option["shows"] ? context.thing(option["shows"]) : face;
    stack.push_back(
        read_answer(*option.answer, context, scene::layers({scene::ticked(shown), praise})));
  }
  Piece open = scene::layers(std::move(stack));
  if (!staging.closes) return open;
  const Piece closed = option.verdict == Verdict::right ? scene::ticked(face) : Piece{};
  return scene::layers(
      {scene::during(open, {1, *staging.closes}), scene::during(closed, {*staging.closes + 1})});
}

/// Of the clips that a key starts, the first that stands nowhere yet becomes the banner.
Piece option_feedback(const Option& option, const Context& context) {
  scene::Pieces banners;
  scene::Pieces faces;
  for (const std::string& name : option.starts()) {
    banners.push_back(scene::feedback_clip({}, name, option.verdict));
    faces.push_back(face_clip(name, option.verdict, context, option.own));
  }
  return scene::roomless(
      [=, names = option.starts()](const scene::Spot& spot, const scene::Style& style, Rect box) {
        bool has_banner = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (is_own(names[i]) && spot.find(names[i]) == nullptr) {
            (has_banner ? faces : banners)[i].place(spot, style, box);
          }
          const Placement* placed = spot.find(names[i]);
          has_banner = has_banner || (placed != nullptr && !placed->symbol->sounds.empty());
        }
      });
}

/// The ways to the clips that a touch on this key starts.
std::vector<std::string> answers_of(const Option& option) {
  std::vector<std::string> ways = option.starts();
  if (option.answer) ways.push_back(name_in(*option.answer));
  if (option.wears_mark()) ways.push_back(option.button() + ".mark");
  return ways;
}

/// Puts back to rest what the keys have left showing, so that the question is as it was asked. A
/// flash that is still playing plays on, as any feedback does over the next touch.
Action put_answers_away(std::vector<std::string> ways) {
  return [ways = std::move(ways)](Clip& question) {
    for (const std::string& way : ways) {
      Clip* clip = reach(question, way);
      if (clip != nullptr && clip->frame() != 1 && !clip->playing()) clip->jump_and_stop(1);
    }
  };
}

/// A key that only speaks.
Wired read_listen_key(const Node& own, const Context& context, const Staging& staging) {
  const Cell cell{own, own};
  const Piece face = context.content(own);
  const Piece key = read_key(cell, face ? face : scene::icon(scene::Icon::listen));
  return {scene::during(key, {1, staging.closes.value_or(Span{}.last)}),
          wire_voice(cell.button(), read_voice(cell, context))};
}

/// The clip waits on `frame` until its start key sends it on. A key that `stays` can send it on
/// again while the question plays or waits for its answer, so the class may watch it once more.
Piece add_start_key(Symbol& symbol, const Node& node, const Context& context,
                    std::vector<std::string> answers) {
  if (!node) return {};
  const int frame = node["frame"].frame();
  const std::string button = node["button"].text();
  const Action start = act::jump({}, context.destination(node["to"]));
  symbol.stop_on(frame).on(frame, act::on_click(button, "start", start));
  const std::string to = node["to"].text();
  if (!symbol.labels.contains(to)) symbol.label(to, frame + 1);
  const Piece key = scene::button(button, scene::key(scene::text("Start")));
  // It comes when it can be touched: before that it would stand there unwired, and look asleep.
  if (!node["stays"].flag(false))
    return scene::during(scene::in_footer(key, 400, 160), {frame, frame});
  // While the question waits for it, it is the key to touch first, and stands wide in the middle of
  // the footer. Once the question has begun, the key that stays no longer starts it but asks it
  // again, and so it becomes the replay key in the footer's corner, clear of the banners that the
  // answers bring.
  const int asked = std::max(frame + 1, symbol.labels.find(to)->second);
  // Asked again, the question starts afresh, for the next pupil: without the "Try again." of the
  // last try, or the answer and the praise of a right one, and open to be answered wrongly again.
  symbol.on(asked,
            act::on_click(button, "ask again",
                          act::all({scene::clear_wrong_marks, put_answers_away(std::move(answers)),
                                    scene::open_exercise_again, start})));
  return scene::layers(
      {scene::during(scene::in_footer(key, 400, 160), {frame, asked - 1}),
       scene::during(scene::tool(button, scene::icon(scene::Icon::replay), 0), {asked})});
}

}  // namespace

Question read_question(const Node& node, const Context& context, const Staging& staging) {
  scene::Pieces feedback;
  std::vector<std::string> answers;
  bool has_right = false;
  const Wired keys = read_keys(node, context, [&](const Cell& cell, const Context& inside) {
    if (cell.own["listen"].flag(false)) return read_listen_key(cell.own, inside, staging);
    const Option option = read_option(cell.own, node, staging);
    has_right = has_right || option.verdict == Verdict::right;
    feedback.push_back(option_feedback(option, inside));
    std::ranges::copy(answers_of(option), std::back_inserter(answers));
    return Wired{option_look(option, inside, staging), wire_option(option, node, inside, staging)};
  });
  if (!has_right) node["right"].fail("no key is called " + right_button(node));
  for (const std::string& hint : node["hint"].texts()) {
    feedback.push_back(hint_in_words(hint, wiring_frame(node)));
  }
  return {keys, scene::layers(std::move(feedback)), std::move(answers)};
}

Piece right_wrong_choice(const Node& node, const Context& context) {
  Draft choice = read_draft(node, context);
  auto [keys, feedback, answers] = read_question(node, choice.context);
  if (node.has("start_key") && node.has("on_slide")) node["start_key"].fail("it needs a clip");
  const Piece start_key =
      add_start_key(choice.symbol, node["start_key"], context, std::move(answers));
  return finish_board(std::move(choice), node,
                      {scene::layers({keys.piece, feedback, start_key}), keys.wire});
}

}  // namespace tolva
