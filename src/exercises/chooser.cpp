#include "exercises/chooser.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "toolkit/board.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int mark_frame = 2;

Action read_choosing(const Node& node) {
  const std::string content = node["starts"].text("");
  const std::vector<std::string> group = node["among"].texts();
  if (!content.empty() && std::ranges::find(group, content) == group.end()) {
    node["starts"].fail("it must be one of those listed under \"among\"");
  }
  std::vector<Action> steps{content.empty() ? act::start({}) : act::hold({}, mark_frame)};
  for (const std::string& member : group) {
    const std::string way = "parent." + member;
    steps.push_back(member == content ? act::start(way) : act::hold(way, 1));
  }
  // A hint of its own stands on frame 1 only, and so has gone by now.
  if (node["hint"].text("").starts_with("parent.")) steps.push_back(act::hide(node["hint"].text()));
  return act::all(std::move(steps));
}

/// The key hops while the chooser plays; or a ring tells the class that they have had this one.
Piece read_key_look(const Cell& cell, const Context& context, int length) {
  const Piece key = read_key(cell, context.content(cell.own));
  // A hint of its own goes only when this chooser is touched, which may never happen once the
  // class has touched the others: so it taps a few times and fades. One of the holder's goes at
  // any touch of the group.
  const std::string own_hint = cell["hint"].text("");
  const Piece hint = scene::on_frame(
      own_hint.empty() || own_hint.starts_with("parent.")
          ? with_hint({}, cell)
          : scene::passing_hint({}, own_hint,
                                wiring_frame(cell.board) + cell["hint_waits"].wait(0)),
      1);
  if (!cell.board.has("starts")) {
    return scene::layers({scene::moving(key, scene::motions::hop(1, length)), hint});
  }
  const Piece ring = scene::floating(scene::ring({theme::teal, 3}, 1));
  return scene::layers({key, scene::during(ring, {mark_frame}), hint});
}

}  // namespace

Piece chooser(const Node& node, const Context& context) {
  Draft clip = read_draft(node, context, Ending::at_last_cue);
  clip.symbol.stop_on(1);
  if (node.has("starts")) clip.symbol.stop_on(mark_frame);
  const Wired key = read_keys(node, clip.context, [&](const Cell& cell, const Context& inside) {
    return Wired{read_key_look(cell, inside, clip.symbol.length),
                 act::on_click(cell.button(), "choose", read_choosing(node))};
  });
  clip.symbol.on(1, key.wire);
  const Piece piece = clip.finish(key.piece);
  // Its hint reaches over the next chooser.
  return node.has("hint") ? scene::floating(piece) : piece;
}

}  // namespace tolva
