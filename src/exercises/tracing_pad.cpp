#include "exercises/tracing_pad.hpp"

#include <cmath>

#include "movie/arrangements.hpp"
#include "scene/clips.hpp"
#include "scene/footer.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "toolkit/draft.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr Colour red{0xFF0000};

/// Where the stroke under way has got to; nowhere while the pointer is up.
struct Nib {
  std::optional<Point> at;
};

void draw_on(Clip& pad, const Pen& pen) {
  std::optional<Point>& nib = pad.memory<Nib>().at;
  if (!nib) return;
  const Point to = pad.stage().pointer();
  const Point from = *std::exchange(nib, to);
  Ink& ink = pad.memory<Ink>();
  ink.pen = pen;
  ink.segments.push_back({from, to});
  const Size size{std::abs(to.x - from.x), std::abs(to.y - from.y)};
  pad.stage().invalidate(Rect::around((from + to) * 0.5, size).inset(-pen.width));
}

Action wire_pad(Pen pen, std::string hint) {
  return [pen, hint = std::move(hint)](Clip& self) {
    self.wire(self, Gesture::stage_press, "onDrawReady", [hint](Clip& pad, Clip&) {
      pad.memory<Nib>().at = pad.stage().pointer();
      if (!hint.empty()) pad.child(hint).hide();
    });
    self.wire(self, Gesture::stage_release, "onDrawStop",
              [](Clip& pad, Clip&) { pad.memory<Nib>().at.reset(); });
    self.wire(self, Gesture::stage_move, "onDraw", [pen](Clip& pad, Clip&) { draw_on(pad, pen); });
  };
}

void show_ink(Painter& painter, const Look& look) {
  if (const Ink* ink = look.clip.recall<Ink>()) painter.ink(*ink);
}

/// The hint says how to draw, unless the pad has a `note:` of its own, such as what to trace.
Piece drawing_hint(const std::string& name, const Node& node, const Context& context) {
  const Piece words = node.has("note")
                          ? read_arrangement(node, context)
                          : scene::note(scene::text("Draw with your finger or the mouse."));
  return scene::clip({}, name, words);
}

/// The pad stands on the holder's last frame only, so that one step back brings a clean one.
Piece in_eraser_holder(const Piece& pad, const Node& node, const Context& context) {
  const std::string button = node["button"].text("remove_1");
  const int rest = node["stop"].frame(2);
  if (rest < 2) node["stop"].fail("the holder needs a frame before its stop");
  Symbol holder{.class_name = node["class"].text("")};
  holder.stop_on(rest).on(wiring_frame(node),
                          act::on_click(button, "erase", act::jump({}, rest - 1)));
  const Piece eraser = scene::picture(context.picture("eraser", node));
  const Piece key = scene::tool(button, scene::with_traits(scene::zoomed(eraser, 0.75), {}), 0);
  return scene::clip(holder, {}, scene::layers({scene::on_frame(pad, rest), key}));
}

}  // namespace

Piece tracing_pad(const Node& node, const Context& context) {
  Draft draft = read_draft(node, context);
  const std::string hint = node["hint"].text("");
  draft.symbol.figure = Figure{stage_box, show_ink};
  draft.symbol.on(1, wire_pad({red, std::clamp(node["width"].number(5), 0.5, 40.0)}, hint));
  const Piece pad = draft.finish(hint.empty() ? Piece{} : drawing_hint(hint, node, draft.context));
  return node.has("eraser") ? in_eraser_holder(pad, node["eraser"], context) : pad;
}

}  // namespace tolva
