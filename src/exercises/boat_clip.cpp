#include "exercises/boat_clip.hpp"

#include "player/draft.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/scenery.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int sailing_from = 2;
// Two and a half seconds: long enough to watch, short enough to wait for.
constexpr int longest_crossing = 60;
constexpr auto grandparent = "parent.parent";

/// The frame on which the boat reaches the far shore: halfway to its end, or sooner.
int arrival(int last) {
  return sailing_from + std::clamp((last - sailing_from) / 2, 1, longest_crossing);
}

/// The water, the boat at its left with its cargo on a flag above the sail, and at its right the
/// shore where the answer comes. While the boat waits, a "?" stands there. The boat glides from
/// one to the other on the frames that its clip plays, so that it halts when the clip halts.
Piece crossing(const Piece& cargo, const std::string& picture, const Piece& answer, int last) {
  constexpr double boat_share = 0.7;  // Of the water's height, so that the flag fits above it.
  const int landing = arrival(last);
  const Piece flag = scene::card(cargo);
  const Piece waiting = scene::during(scene::card(scene::text("?")), {1, landing - 1});
  const Piece landed = scene::during(scene::popping(scene::solved(answer)), {landing, last});
  const Piece shore = answer ? scene::layers({waiting, landed}) : Piece{};
  const auto bigger = [](scene::Style style) {
    style.type *= 1.3;
    return style;
  };

  const auto measure = [=](const scene::Style& style, double) {
    const double height = style.picture * 2;
    const double shore_width = shore ? shore.measure(bigger(style), height).width : 0;
    return Size{height * 1.6 + shore_width, height};
  };
  const auto place = [=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    const double pad = theme::gap;
    scene::backdrop(scene::Backdrop::water).place(spot, style, box);
    const double side = box.height * boat_share;
    const Rect hull{box.x + pad, box.bottom() - side - pad / 4, side, side};
    const Size flag_size = flag.measure(bigger(style), box.width / 2);
    // The flag flies from the top of the mast, but never off the water.
    const Rect on_mast{std::max(box.x + pad / 2, hull.centre().x - flag_size.width / 2),
                       std::max(box.y + pad / 2, hull.y - flag_size.height * 0.6), flag_size.width,
                       flag_size.height};
    Rect at_shore;
    if (shore) {
      const Size size = shore.measure(bigger(style), box.width / 3);
      at_shore = {box.right() - size.width - pad, box.centre().y - size.height / 2 + pad,
                  size.width, size.height};
      shore.place(spot, bigger(style), at_shore);
    } else {
      at_shore = {box.right(), box.y, 0, 0};
    }
    const double way = std::max(0.0, at_shore.x - pad - std::max(hull.right(), on_mast.right()));
    const Motion sail = scene::motions::glide({way, 0}, landing - sailing_from, sailing_from - 1);
    scene::Style boat_style = style;
    boat_style.picture = side;
    scene::moving(scene::picture(picture), sail).place(spot, boat_style, hull);
    scene::Spot over_sail = spot;
    over_sail.floats = true;
    scene::moving(flag, sail).place(over_sail, bigger(style), on_mast);
  };
  return {measure, place, {.widens = true, .grows = true, .pictorial = true}};
}

}  // namespace

Piece boat_clip(const Node& node, const Context& context) {
  node.require("ends");
  Draft boat = read_draft(node, context);
  const int last = node["ends"].frame();
  if (last <= sailing_from) node["ends"].fail("a boat needs frames to sail on before it ends");
  Symbol& symbol = boat.symbol;
  symbol.length = std::max(symbol.length, last);

  symbol.stop_on(1);
  Piece key;
  if (const Node button = node["button"]) {
    // The key goes once the boat sets off: there is nothing more to touch until the next boat.
    symbol.on(1, act::on_click(button.text(), "sail", act::jump({}, sailing_from)));
    const Piece face = node.has("face") ? context.thing(node["face"]) : scene::text("Sail");
    key = scene::during(scene::button(button.text(), scene::key(face)), {1, 1});
  }
  // It stops first, so that a boat whose section is not there to send on still rests at its end.
  symbol.stop_on(last);
  if (const Node label = node["hands_on"]) {
    symbol.on(last, act::jump(grandparent, context.destination(label)));
  }

  const Piece answer = node.has("shows") ? context.thing(node["shows"]) : Piece{};
  const Piece water =
      crossing(boat.context.content(node), context.picture("sailboat", node), answer, last);
  return boat.finish(key ? scene::column({water, key}) : water);
}

}  // namespace tolva
