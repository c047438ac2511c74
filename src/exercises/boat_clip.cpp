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
constexpr int longest_crossing =
    48;  // Two seconds: long enough to watch, short enough to wait for.
constexpr auto grandparent = "parent.parent";

/// The frame on which the boat reaches the far shore: halfway to its end, or two seconds on.
int arrival(int last) {
  return sailing_from + std::clamp((last - sailing_from) / 2, 1, longest_crossing);
}

/// The boat with its cargo on a flag above the sail.
Piece boat_look(const Piece& cargo, const std::string& picture) {
  return scene::column({scene::card(cargo), scene::picture(picture)}, 4);
}

/// The water, the boat at its left, and at its right the shore where the answer comes. While the
/// boat waits, a "?" stands there. The boat glides from one to the other, on the frames that its
/// clip plays, so that it halts when the clip halts.
Piece crossing(const Piece& boat, const Piece& answer, int last) {
  const int landing = arrival(last);
  const Piece waiting = scene::during(scene::card(scene::text("?")), {1, landing - 1});
  const Piece landed = scene::during(scene::popping(scene::solved(answer)), {landing, last});
  const Piece shore = answer ? scene::layers({waiting, landed}) : Piece{};
  const Piece both = scene::row({boat, shore});
  return with_traits(
      both.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
        scene::backdrop(scene::Backdrop::water).place(spot, style, box);
        const Size boat_size = boat.measure(style, box.width);
        const Size shore_size = shore.measure(style, box.width);
        const double pad = theme::gap;
        const Rect at_start{box.x + pad, box.bottom() - boat_size.height - pad / 2, boat_size.width,
                            boat_size.height};
        const Rect at_shore{box.right() - shore_size.width - pad,
                            box.centre().y - shore_size.height / 2, shore_size.width,
                            shore_size.height};
        const double way = at_shore.x - pad - at_start.right();
        const Motion sail = scene::motions::glide({std::max(way, 0.0), 0}, landing - sailing_from,
                                                  sailing_from - 1);
        scene::moving(boat, sail).place(spot, style, at_start);
        shore.place(spot, style, at_shore);
      }),
      {.widens = true, .pictorial = true});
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
  const Piece water = crossing(
      boat_look(boat.context.content(node), context.picture("sailboat", node)), answer, last);
  return boat.finish(key ? scene::column({water, key}) : water);
}

}  // namespace tolva
