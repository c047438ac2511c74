#include "exercises/chooser.hpp"

#include "player/sound_button.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"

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

/// A ring round the key, which tells the class that they have had this one.
Piece visited_mark() {
  return scene::drawn([](Painter& painter, const Look&, Rect box) {
    painter.stroke(Path::rounded(box.inset(1), theme::corner), {theme::teal, 3});
  });
}

}  // namespace

Piece chooser(const Node& node, const Context& context) {
  Draft clip = read_draft(node, context, Ending::at_last_cue);
  const bool marks_itself = node.has("starts");
  clip.symbol.stop_on(1);
  if (marks_itself) clip.symbol.stop_on(mark_frame);

  const auto cell = [&](const Node& keys, const Context& inside) {
    clip.symbol.on(1, [button = keys["button"].text(), choose = read_choosing(node)](Clip& self) {
      self.on_click(button, "choose", choose);
    });
    const Piece key = read_button(keys, node, scene::key(inside.content(keys)));
    return scene::layers({
        marks_itself ? key : scene::moving(key, scene::motions::hop(1, clip.symbol.length)),
        marks_itself ? scene::during(scene::floating(visited_mark()), {mark_frame}) : Piece{},
        scene::during(with_hint({}, keys, node), {1, 1}),
    });
  };
  const Piece piece = clip.finish(read_buttons(node, clip.context, cell));
  // Its hint reaches over the next chooser.
  return node.has("hint") ? scene::floating(piece) : piece;
}

}  // namespace tolva
