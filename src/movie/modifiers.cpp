#include "movie/modifiers.hpp"

#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

Piece with_look(Piece piece, const Node& node) {
  piece = zoomed_by(std::move(piece), node);
  if (node["bold"].flag(false)) piece = scene::bold(piece);
  if (node["by_sentence"].flag(false)) piece = scene::sentence_by_sentence(piece);
  if (node["align"].choice<bool>({{"centre", false}, {"left", true}})) {
    piece = scene::flush_left(piece);
  }
  if (node["marks"].choice<bool>({{"bold", false}, {"underline", true}})) {
    piece = scene::underlined(piece);
  }
  if (const Node colour = node["colour"]) {
    piece = scene::coloured(piece, colour.choice<Colour>({{"teal", theme::teal},
                                                          {"orange", theme::accent},
                                                          {"green", theme::right},
                                                          {"red", theme::wrong}}));
  }
  return piece;
}

const scene::Line* spoken_line(const Node& number, const Context& context) {
  return number ? context.spoken_line(number.whole(1, 999), number) : nullptr;
}

/// Whether the mark of a reading falls on a key or a lone number, as when the voice counts along
/// a row of them, rather than on a sentence.
bool counted_along(const Node& node) {
  if (node.has("button")) return true;
  if (!node.has("text") || !node["text"].is_text()) return false;
  const std::string words = node["text"].text();
  return !words.empty() && std::ranges::all_of(words, [](char c) { return c >= '0' && c <= '9'; });
}

Piece with_timing(Piece piece, const Node& node, const Context& context, bool marks) {
  if (const Node name = node["motion"]) {
    const auto motion = scene::motions::named(name.text());
    if (!motion) name.fail("unknown motion \"" + name.text() + "\"");
    piece = scene::moving(piece, *motion);
  }
  if (marks) piece = marked_as_said(std::move(piece), node, context);
  const auto* from = spoken_line(node["from_line"], context);
  const auto* until = spoken_line(node["until_line"], context);
  if (from != nullptr || until != nullptr) {
    // It goes as its `until_line` begins: a hand held up for one question must not stay beside
    // the answer to the next. Without a `from_line`, it comes as the recording begins.
    if (from != nullptr && until != nullptr && until->frames.first <= from->frames.first) {
      node["until_line"].fail("expected a line after the one given by from_line");
    }
    const scene::Line& said = from != nullptr ? *from : *until;
    piece = scene::timed(piece, said.cue,
                         {from != nullptr ? from->frames.first : said.cue,
                          until != nullptr ? until->frames.first - 1 : Span{}.last},
                         said.recording);
  }
  if (node["after_speech"].flag(false) && !context.speech().empty()) {
    const scene::Line& last = context.speech().back();
    piece = scene::timed(piece, last.cue, {last.frames.last + 1}, last.recording);
  }
  if (node.has("from") || node.has("until")) {
    piece = scene::during(piece, {node["from"].frame(1), node["until"].frame(Span{}.last)});
  }
  return piece;
}

}  // namespace

Piece marked_as_said(Piece piece, const Node& node, const Context& context) {
  const auto* line = spoken_line(node["marked_at_line"], context);
  if (line == nullptr) return piece;
  const scene::Line held = scene::held_to_next(context.speech(), *line);
  return counted_along(node) ? scene::marked_strongly(piece, held) : scene::marked(piece, held);
}

Piece zoomed_by(Piece piece, const Node& node) {
  const Node zoom = node["zoom"];
  return zoom ? scene::zoomed(piece, std::clamp(zoom.number(), 0.2, 6.0)) : piece;
}

Piece modified(Piece piece, const Node& node, const Context& context, bool marks) {
  if (const Node hint = node["pointed_at_by"]) {
    // A hand that nothing can hide taps a few times and goes, rather than point at this thing
    // while the class works on the others.
    // With `hint_waits:` the hand comes so many frames later, for the class to try first.
    const std::string way = hint.text();
    const int wiring_frame = 1 + node["hint_waits"].wait(0);
    const Piece kept = scene::hinted(piece, way, wiring_frame);
    const Piece passing = scene::passing_hint(piece, way, wiring_frame);
    piece = kept.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
      (context.may_hide(way) ? kept : passing).place(spot, style, box);
    });
  }
  return with_timing(with_look(std::move(piece), node), node, context, marks);
}

Piece named(const Piece& piece, const Node& node) {
  if (!node.has("name") && !node.has("class")) return piece;
  return scene::clip({.class_name = node["class"].text("")}, node["name"].text(""), piece);
}

}  // namespace tolva
