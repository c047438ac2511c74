#include "exercises/tracing_pad.hpp"

#include <cmath>

#include "movie/arrangements.hpp"
#include "scene/clips.hpp"
#include "scene/footer.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "scene/theme.hpp"
#include "toolkit/draft.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr Colour red{0xFF0000};

/// Where the stroke under way has got to; nowhere while the pointer is up.
struct Nib {
  std::optional<Point> at;
};

/// The part of the line from `from` to `to` that lies in `area`, if any: the pupil writes on the
/// page, and a stroke that runs off it over the heading or the arrows leaves no ink there.
std::optional<Ink::Segment> within(Rect area, Point from, Point to) {
  double enters = 0;
  double leaves = 1;
  const Point along = to - from;
  const auto keep = [&](double towards, double room) {
    if (towards == 0) return room >= 0;
    const double share = room / towards;
    if (towards < 0) enters = std::max(enters, share);
    if (towards > 0) leaves = std::min(leaves, share);
    return enters <= leaves;
  };
  if (!keep(-along.x, from.x - area.x) || !keep(along.x, area.x + area.width - from.x) ||
      !keep(-along.y, from.y - area.y) || !keep(along.y, area.y + area.height - from.y)) {
    return std::nullopt;
  }
  return Ink::Segment{from + along * enters, from + along * leaves};
}

void draw_on(Clip& pad, const Pen& pen, Rect area) {
  std::optional<Point>& nib = pad.memory<Nib>().at;
  if (!nib) return;
  const Point to = pad.stage().pointer();
  const Point from = *std::exchange(nib, to);
  const std::optional<Ink::Segment> inked = within(area, from, to);
  if (!inked) return;
  Ink& ink = pad.memory<Ink>();
  ink.pen = pen;
  ink.segments.push_back(*inked);
  const Size size{std::abs(inked->to.x - inked->from.x), std::abs(inked->to.y - inked->from.y)};
  pad.stage().invalidate(Rect::around((inked->from + inked->to) * 0.5, size).inset(-pen.width));
}

Action wire_pad(Pen pen, std::string hint, Rect area) {
  return [pen, hint = std::move(hint), area](Clip& self) {
    self.wire(self, Gesture::stage_press, "onDrawReady", [hint](Clip& pad, Clip&) {
      pad.memory<Nib>().at = pad.stage().pointer();
      if (!hint.empty()) pad.child(hint).hide();
    });
    self.wire(self, Gesture::stage_release, "onDrawStop",
              [](Clip& pad, Clip&) { pad.memory<Nib>().at.reset(); });
    self.wire(self, Gesture::stage_move, "onDraw",
              [pen, area](Clip& pad, Clip&) { draw_on(pad, pen, area); });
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

/// `area` is where the ink may go; none: the box that the pad is given.
Piece read_pad(const Node& node, const Context& context, std::optional<Rect> area) {
  const Draft draft = read_draft(node, context);
  const std::string hint = node["hint"].text("");
  const Pen pen{red, std::clamp(node["width"].number(5), 0.5, 40.0)};
  const Piece content = hint.empty() ? Piece{} : drawing_hint(hint, node, draft.context);
  const Piece pad =
      content.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
        const Rect inked = area.value_or(box);
        Draft placed = draft;
        placed.symbol.figure = Figure{inked, show_ink};
        placed.symbol.on(1, wire_pad(pen, hint, inked));
        placed.finish(content).place(spot, style, box);
      });
  return node.has("eraser") ? in_eraser_holder(pad, node["eraser"], context) : pad;
}

}  // namespace

Piece tracing_pad(const Node& node, const Context& context) {
  return read_pad(node, context, theme::body);
}

Piece tracing_pad_on_page(const Node& node, const Context& context) {
  return read_pad(node, context, std::nullopt);
}

}  // namespace tolva
