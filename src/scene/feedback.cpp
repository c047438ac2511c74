#include "scene/feedback.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"

namespace tolva::scene {
namespace {

constexpr int answer_frames = 8;
constexpr int feedback_frames = 36;
constexpr int effect_frames = 18;
constexpr auto by_playhead = Motion::Clock::playhead;

BoundSound effect(Verdict verdict, int frame) {
  return {verdict == Verdict::right ? "snd/effect_right.mp3" : "snd/effect_wrong.mp3",
          {frame, frame + effect_frames}};
}

Piece verdict_disc(Verdict verdict) {
  return verdict == Verdict::right ? disc(Icon::tick, theme::right)
                                   : disc(Icon::cross, theme::wrong);
}

Piece waiting_verdict(Symbol symbol, std::string name, Verdict verdict, const Piece& look) {
  if (symbol.length == 1) symbol.length = feedback_frames;
  symbol.stop_on(1).sounds.push_back(effect(verdict, 2));
  const Motion motion =
      verdict == Verdict::right ? motions::pop(by_playhead) : motions::shake(by_playhead);
  return floating(clip(std::move(symbol), std::move(name), during(moving(look, motion), {2})));
}

}  // namespace

Piece answer_clip(Symbol symbol, std::string name, Piece after, Piece before, int start) {
  if (symbol.length <= start) symbol.stop_on(start + answer_frames);
  symbol.stop_on(1);
  // One that ends early must not be caught half-way through its pop.
  const auto clock = symbol.length < start + answer_frames ? Motion::Clock::age : by_playhead;
  return clip(std::move(symbol), std::move(name),
              layers({during(std::move(before), {1, start - 1}),
                      during(moving(std::move(after), motions::pop(clock)), {start})}));
}

Piece verdict_banner(Verdict verdict) {
  const bool right = verdict == Verdict::right;
  const Piece words =
      label(right ? "Well done!" : "Try again.", {24, true}, right ? theme::right : theme::wrong);
  return layers({plate(right ? right_finish : wrong_finish),
                 row({at_least(verdict_disc(verdict), {34, 34}), words}, 10)});
}

Piece verdict_mark(Verdict verdict) {
  return roomless([=](const Spot& spot, const Style& style, Rect box) {
    const Rect corner = Rect::around(box.at(1, 0) + Point{-8, 8}, {32, 32});
    verdict_disc(verdict).place(spot, style, corner);
  });
}

Piece verdict_sound(Verdict verdict) {
  return clip({.length = effect_frames, .wraps = false, .sounds = {effect(verdict, 1)}}, {}, {});
}

Piece feedback_clip(Symbol symbol, std::string name, Verdict verdict) {
  const Rect place{verdict == Verdict::right ? 310.0 : 520.0, theme::footer.y + 3, 196, 50};
  return waiting_verdict(std::move(symbol), std::move(name), verdict,
                         pinned(verdict_banner(verdict), place));
}

Piece mark_clip(Symbol symbol, std::string name, Verdict verdict) {
  return waiting_verdict(std::move(symbol), std::move(name), verdict, verdict_mark(verdict));
}

Piece hand() {
  return roomless([](const Spot& spot, Style style, Rect box) {
    style.picture = 46;
    const Point tip = box.at(1, 1) - Point{8, std::min(box.height / 2, 30.0)};
    picture("hint-hand").place(spot, style, Rect::around(tip + Point{4, 23}, {46, 46}));
  });
}

Piece hinted(Piece target, std::string_view hint, int wiring_frame) {
  const std::string name(hint.substr(hint.rfind('.') + 1));
  const Piece pointer = floating(clip({}, name, hand(), motions::tap(wiring_frame - 1)));
  const Piece only_one = roomless([=](const Spot& spot, const Style& style, Rect box) {
    const auto same = [&](const Placement& other) {
      return other.name == name && other.frames.overlaps(spot.frames);
    };
    if (std::ranges::none_of(spot.holder->placements, same)) pointer.place(spot, style, box);
  });
  const int levels = hint.starts_with("root.") ? -1 : hint.starts_with("parent.") ? 1 : 0;
  return layers({std::move(target), lifted(only_one, levels)});
}

Piece tool(std::string name, Piece face, int place) {
  const Rect box{theme::footer.x + 84 * place, theme::footer.y + 2, 74, 52};
  return pinned(button(std::move(name), key(std::move(face))), box);
}

}  // namespace tolva::scene
