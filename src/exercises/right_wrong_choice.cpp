#include "exercises/right_wrong_choice.hpp"

#include "player/plain_clips.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Verdict;

constexpr int mark_frames = 36;

bool is_own(const std::string& way) {
  return way.find('.') == std::string::npos;
}

/// The child of that name that the holder has on these frames already, if any.
const Placement* placed_as(const std::string& name, const scene::Spot& spot) {
  for (const Placement& other : spot.holder->placements) {
    if (other.name == name && other.frames.overlaps(spot.frames)) return &other;
  }
  return nullptr;
}

/// A silent clip that shows `look` for a while each time it is started.
Piece flash(std::string name, const Piece& look) {
  const Motion pop = scene::motions::pop(Motion::Clock::playhead);
  return scene::floating(scene::clip(Symbol{.length = mark_frames}.stop_on(1), std::move(name),
                                     scene::during(scene::moving(look, pop), {2})));
}

/// A key's second feedback clip: a face beside the banner of its first.
Piece face_clip(std::string name, Verdict verdict, const Context& context, int line) {
  const bool right = verdict == Verdict::right;
  const std::string face =
      context.mention(Mention::Kind::picture, right ? "star-struck" : "thinking-face", line);
  const Rect place{right ? 258.0 : 722.0, theme::footer.y + 5, 46, 46};
  return flash(std::move(name), scene::pinned(scene::picture(face), place));
}

Piece mark_on_key(Verdict verdict) {
  const Piece mark = scene::verdict_mark(verdict);
  return verdict == Verdict::right ? scene::floating(scene::answer_clip({}, "mark", mark))
                                   : flash("mark", mark);
}

Piece ticked(const Piece& face) {
  return scene::layers({scene::solved(face), scene::floating(scene::verdict_mark(Verdict::right))});
}

/// A hand on one of the keys would look like the answer, so this hint is put in words.
Piece hint_clip(const std::string& name, int wiring) {
  const Piece words = scene::layers(
      {scene::plate(scene::cream_finish), scene::label("Touch the right answer.", {24, true})});
  const Piece note = scene::pinned(words, {320, theme::footer.y + 4, 320, 48});
  const Piece hint = scene::during(scene::floating(scene::clip({}, name, note)), {wiring});
  return scene::roomless([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    if (is_own(name) && placed_as(name, spot) == nullptr) hint.place(spot, style, box);
  });
}

/// One of the keys to choose from, with the settings that it shares with others of its verdict.
struct Option {
  Node cell;
  Node shared;
  Verdict verdict;
  std::optional<Node> answer;
  bool leaves = false;  ///< Whether its touch moves a quiz on at once.

  Node operator[](std::string_view key) const { return setting(cell, shared, key); }
  std::string button() const { return cell["button"].text(); }
  bool hides_itself() const { return (*this)["hides_itself"].flag(false); }
  /// A key that stays in sight wears its own tick or cross, since a banner may serve several.
  bool wears_mark() const { return !answer && !hides_itself() && !leaves; }
  std::vector<std::string> starts() const {
    if (const Node clips = (*this)["starts"]) return clips.texts();
    return {verdict == Verdict::right ? "happy" : "sad"};
  }
};

std::string right_button(const Node& question) {
  const Node right = question["right"];
  return (right.is_map() ? right["button"] : right).text();
}

Option read_option(const Node& cell, const Node& question, const Staging& staging) {
  const bool right = cell["button"].is(right_button(question));
  Option option{
      cell, right ? question["right"] : setting(question, staging.quiz.value_or(question), "wrong"),
      right ? Verdict::right : Verdict::wrong};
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
  steps.push_back(read_hiding(option.cell, question));
  if (option.leaves) steps.push_back(staging.when_right);

  const Node& speaker = option.cell.has("says") ? option.cell : option.shared;
  return [button = option.button(), touch = act::all(std::move(steps)),
          voice = read_voice(speaker, option.shared, context)](Clip& self) {
    self.on_click(button, "choose", touch);
    wire_voice(self, button, voice);
  };
}

Piece option_look(const Option& option, const Context& context, const Staging& staging) {
  const Piece face = context.content(option.cell);
  const Piece mark = option.wears_mark() ? mark_on_key(option.verdict) : Piece{};
  scene::Pieces stack{scene::button(option.button(), scene::layers({scene::key(face), mark}))};
  if (option.answer) {
    // With no feedback clip beside it, the answer has to praise the pupil itself.
    const Piece praise = option.starts().empty() ? scene::verdict_sound(option.verdict) : Piece{};
    const Piece shown = option["shows"] ? context.thing(option["shows"]) : face;
    stack.push_back(read_answer(*option.answer, context, scene::layers({ticked(shown), praise})));
  }
  const Piece open = scene::layers(std::move(stack));
  if (!staging.closes) return open;
  const Piece closed = option.verdict == Verdict::right ? ticked(face) : Piece{};
  return scene::layers(
      {scene::during(open, {1, *staging.closes}), scene::during(closed, {*staging.closes + 1})});
}

/// Of the clips that a key starts, the first that stands nowhere yet becomes the banner.
Piece option_feedback(const Option& option, const Context& context) {
  scene::Pieces banners;
  scene::Pieces faces;
  for (const std::string& name : option.starts()) {
    banners.push_back(scene::feedback_clip({}, name, option.verdict));
    faces.push_back(face_clip(name, option.verdict, context, option.cell.line()));
  }
  return scene::roomless(
      [=, names = option.starts()](const scene::Spot& spot, const scene::Style& style, Rect box) {
        bool has_banner = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
          const Placement* placed = placed_as(names[i], spot);
          if (!placed && is_own(names[i]))
            (has_banner ? faces : banners)[i].place(spot, style, box);
          placed = placed_as(names[i], spot);
          has_banner = has_banner || (placed && !placed->symbol->sounds.empty());
        }
      });
}

/// The clip waits on `frame` until its start key sends it on.
Piece add_start_key(Symbol& symbol, const Node& node, const Context& context) {
  if (!node) return {};
  const int frame = node["frame"].frame();
  const std::string button = node["button"].text();
  const Action start = act::jump({}, context.destination(node["to"]));
  symbol.stop_on(frame).on(frame, [=](Clip& self) { self.on_click(button, "start", start); });
  if (!symbol.labels.contains(node["to"].text())) symbol.label(node["to"].text(), frame + 1);
  const Piece key = scene::button(button, scene::key(scene::text("Start")));
  return scene::during(scene::pinned(key, {400, theme::footer.y + 2, 160, 52}), {1, frame});
}

}  // namespace

Question read_question(const Node& node, const Context& context, const Staging& staging) {
  std::vector<Action> wirings;
  scene::Pieces feedback;
  bool has_right = false;
  const auto key = [&](const Node& cell, const Context& inside) {
    if (cell["listen"].flag(false)) {
      const std::string button = cell["button"].text();
      wirings.emplace_back([button, voice = read_voice(cell, cell, inside)](Clip& self) {
        wire_voice(self, button, voice);
      });
      const Piece own = inside.content(cell);
      const Piece face = own ? own : scene::icon(scene::Icon::listen);
      return scene::during(scene::button(button, scene::key(face)),
                           {1, staging.closes.value_or(Span{}.last)});
    }
    const Option option = read_option(cell, node, staging);
    has_right = has_right || option.verdict == Verdict::right;
    wirings.push_back(wire_option(option, node, inside, staging));
    feedback.push_back(option_feedback(option, inside));
    return option_look(option, inside, staging);
  };
  const Piece piece = context.with_cells("button", key).content(node);
  if (!has_right) node["right"].fail("no key is called " + right_button(node));
  for (const std::string& hint : node["hint"].texts()) {
    feedback.push_back(hint_clip(hint, node["wiring"].frame(1)));
  }
  return {act::all(std::move(wirings)), piece, scene::layers(std::move(feedback))};
}

Piece right_wrong_choice(const Node& node, const Context& context) {
  Draft choice = read_draft(node, context);
  const Question question = read_question(node, choice.context);
  const Piece asked = scene::layers({question.piece, question.feedback});
  if (node["on_slide"].flag(false)) return on_slide(asked, node, question.wire);
  on_wiring_frame(choice.symbol, node, question.wire);
  const Piece start_key = add_start_key(choice.symbol, node["start"], context);
  return choice.finish(scene::layers({asked, start_key}));
}

}  // namespace tolva
