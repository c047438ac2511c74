#include "toolkit/plain_clips.hpp"

#include <algorithm>

#include "movie/arrangements.hpp"
#include "scene/feedback.hpp"
#include "toolkit/cell.hpp"

namespace tolva {

using scene::Piece;

Piece narration(const Node& node, const Context& context) {
  const Draft draft = read_draft(node, context, Ending::at_last_cue);
  const Piece content = draft.context.content(node);
  const bool is_bare = !content && node.has("cue") && !node.has("note");
  return draft.finish(is_bare ? speech_note(node, draft.context) : content);
}

Piece hand_off_clip(const Node& node, const Context& context) {
  node.require("hand_off");
  const Draft draft = read_draft(node, context);
  return draft.finish(draft.context.content(node));
}

namespace {

/// A reading that leaves a pause after each line is for the class to say each line after the
/// voice: so a line stays marked through the pause that follows it, and the mark moves on only
/// when the voice begins the next line of the same recording.
scene::Lines held_through_pauses(scene::Lines lines) {
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    const auto next = std::find_if(line + 1, lines.end(), [&](const scene::Line& other) {
      return other.cue == line->cue && other.frames.first > line->frames.last;
    });
    if (next != lines.end()) line->frames.last = next->frames.first - 1;
  }
  return lines;
}

}  // namespace

Piece read_aloud(const Node& node, const Context& context) {
  node.require("sound");
  Draft draft = read_draft(node, context);
  draft.symbol.wraps = false;
  draft.context = draft.context.with_speech(held_through_pauses(draft.context.speech()),
                                            draft.context.first_frame());
  return draft.finish(draft.context.content(node));
}

Piece answer(const Node& node, const Context& context) {
  const Draft draft = read_draft(node, context, Ending::at_last_cue);
  return scene::answer_clip(draft.symbol, draft.name, draft.context.content(node),
                            context.thing(node["before"]), node["start"].frame(2));
}

Piece feedback(const Node& node, const Context& context) {
  using scene::Verdict;
  const Draft draft = read_draft(node, context);
  const auto verdict =
      node["verdict"].choice<Verdict>({{"right", Verdict::right}, {"wrong", Verdict::wrong}});
  // Praise may also fill in the gap that the right answer belongs in; "Try again." fills in
  // nothing, and what a file gives it to show would never be seen.
  const Piece answer = draft.context.content(node);
  if (verdict == Verdict::wrong && (answer || node.has("before"))) {
    node["verdict"].fail("only a right one may show something besides its verdict");
  }
  if (answer) {
    return scene::praise_clip(draft.symbol, draft.name, answer, context.thing(node["before"]));
  }
  return scene::feedback_clip(draft.symbol, draft.name, verdict);
}

Piece plain_clip(const Node& node, const Context& context) {
  Draft draft = read_draft(node, context);
  const auto button = [&](const Node& own, const Context& inside) {
    const Cell cell{own, node};
    draft.symbol.on(cell["wiring"].frame(1),
                    act::on_click(cell.button(), "then", read_statements(own["then"], inside)));
    return read_key(cell, inside.content(own));
  };
  return draft.finish(draft.context.with_cells("button", button).content(node));
}

Piece read_answer(const Node& node, const Context& context, const Piece& shown, int start) {
  const Draft draft = read_draft(node, context, Ending::at_last_cue);
  return scene::answer_clip(draft.symbol, draft.name, shown, {}, start);
}

}  // namespace tolva
