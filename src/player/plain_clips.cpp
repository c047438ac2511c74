/*
 * Turns nodes into clips that take much the same course: `read_draft` gives the symbol, the name
 * and an inner context, any content is read in that context, and `finish` or a scene builder makes
 * the piece. The readers differ in what they demand of the node, how the clip ends and what they
 * change in the symbol before that last step.
 */
#include "player/plain_clips.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"

namespace tolva {

using scene::Piece;

Piece narration(const Node& node, const Context& context) {
  const Draft draft = read_draft(node, context, Ending::at_last_cue);
  return draft.finish(draft.context.content(node));
}

Piece hand_off_clip(const Node& node, const Context& context) {
  if (!node.has("hand_off")) node["hand_off"].fail("");
  Draft draft = read_draft(node, context);
  if (node["waits"].flag(false)) draft.symbol.stop_on(1);
  return draft.finish(draft.context.content(node));
}

Piece read_aloud(const Node& node, const Context& context) {
  if (!node.has("sound")) node["sound"].fail("");
  Draft draft = read_draft(node, context);
  // Set after `read_draft`, so it holds whatever the draft came with.
  draft.symbol.wraps = false;
  return draft.finish(draft.context.content(node));
}

Piece answer(const Node& node, const Context& context) {
  const Draft draft = read_draft(node, context, Ending::at_last_cue);
  // The answer itself is read in the draft's context, but `before` in the caller's.
  return scene::answer_clip(draft.symbol, draft.name, draft.context.content(node),
                            context.thing(node["before"]), node["start"].frame(2));
}

Piece feedback(const Node& node, const Context& context) {
  using scene::Verdict;
  const Draft draft = read_draft(node, context);
  return scene::feedback_clip(
      draft.symbol, draft.name,
      node["verdict"].choice<Verdict>({{"right", Verdict::right}, {"wrong", Verdict::wrong}}));
}

Piece plain_clip(const Node& node, const Context& context) {
  Draft draft = read_draft(node, context);
  // Reading the content runs this callback, which adds to `draft.symbol`; that is over before
  // `finish` is entered, so the wiring is in the symbol by then.
  const auto button = [&](const Node& cell, const Context& inside) {
    const std::string name = cell["button"].text();
    draft.symbol.on(setting(cell, node, "wiring").frame(1),
                    [name, does = read_statements(cell["does"], inside)](Clip& self) {
                      self.on_click(name, "does", does);
                    });
    return scene::button(name, scene::key(inside.content(cell)));
  };
  return draft.finish(draft.context.with_cells("button", button).content(node));
}

Piece read_answer(const Node& node, const Context& context, Piece shown, int start) {
  const Draft draft = read_draft(node, context, Ending::at_last_cue);
  return scene::answer_clip(draft.symbol, draft.name, std::move(shown), {}, start);
}

// Takes a map with a `name` key or the bare text: `{name: door}` and `door` both give "door".
std::string name_in(const Node& node) {
  return (node.is_map() ? node["name"] : node).text();
}

}  // namespace tolva
