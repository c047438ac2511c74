#include "exercises/boat_clip.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/scenery.hpp"
#include "scene/text.hpp"
#include "toolkit/draft.hpp"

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

/// Where the boat is sailing to: one of the things floating above the water, which it fetches,
/// or the far shore, where its answer comes in place of a "?".
struct Goal {
  scene::Pieces among;
  std::size_t chosen = 0;
  Piece answer;
};

scene::Style larger(scene::Style style) {
  style.type *= 1.25;
  return style;
}

/// The thing that the boat is to fetch gets a tick when the boat is under it.
void place_choices(const Goal& goal, const scene::Spot& spot, const scene::Style& style, Rect room,
                   int landing, int last, double& target) {
  const double share = room.width / static_cast<double>(goal.among.size());
  const double side = std::min(share - theme::gap, room.height);
  for (std::size_t i = 0; i < goal.among.size(); ++i) {
    const Point middle{room.x + share * (static_cast<double>(i) + 0.5), room.centre().y};
    const Rect box = Rect::around(middle, {side, side});
    goal.among[i].place(spot, style, box);
    if (i != goal.chosen) continue;
    target = middle.x;
    const Piece tick = scene::popping(scene::verdict_mark(scene::Verdict::right));
    scene::during(tick, {landing, last}).place(spot, style, box);
  }
}

/// The answer at the water's right, where the boat lands; gives the box that it stands in.
Rect place_on_shore(const Piece& shore, const scene::Spot& spot, const scene::Style& style,
                    Rect water) {
  const Size size = shore.measure(larger(style), water.width / 3);
  const Rect at_shore{water.right() - size.width - theme::gap, water.centre().y - size.height / 2,
                      size.width, size.height};
  shore.place(spot, larger(style), at_shore);
  return at_shore;
}

/// The boat in its hull's box, and the plate on its mast, sailing together until they land with
/// the boat's middle at target.
void sail(const Piece& boat, const Piece& plate, const scene::Spot& spot, const scene::Style& style,
          Rect hull, Rect on_hull, double target, int landing) {
  const Motion glide = scene::motions::glide({std::max(0.0, target - hull.centre().x), 0},
                                             landing - sailing_from, sailing_from - 1);
  scene::Style boat_style = style;
  boat_style.picture = hull.width;
  scene::moving(boat, glide).place(spot, boat_style, hull);
  scene::Spot on_boat = spot;
  on_boat.floats = true;
  scene::moving(plate, glide).place(on_boat, larger(style), on_hull);
}

/// The water, with the boat at its left and its word on a plate that hangs from the mast. It glides
/// on the frames that its clip plays, so that it halts when the clip halts.
Piece crossing(const Piece& cargo, const std::string& picture, const Goal& goal, int last) {
  const int landing = arrival(last);
  const Piece plate = scene::card(cargo);
  const Piece waiting = scene::during(scene::card(scene::text("?")), {1, landing - 1});
  const Piece landed = scene::during(scene::popping(scene::solved(goal.answer)), {landing, last});
  const Piece shore = goal.answer ? scene::layers({waiting, landed}) : Piece{};
  const bool fetches = !goal.among.empty();

  const auto measure = [=](const scene::Style& style, double) {
    const double height = style.picture * (fetches ? 3.2 : 2.2);
    return Size{height * 2, height};
  };
  const auto place = [=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    const double pad = theme::gap;
    // The things to choose from hang over the water, and the boat sails in under them.
    const double sky = fetches ? box.height * 0.34 : 0;
    const Rect water{box.x, box.y + sky, box.width, box.height - sky};
    scene::backdrop(scene::Backdrop::water).place(spot, style, water);
    // The boat stands in the water, its sail up in the sky beside the things to choose from.
    const double side = fetches ? std::min(water.height * 1.2, box.height) : water.height * 0.9;
    const Rect hull{water.x + pad, water.bottom() - side, side, side};
    const Size plate_size = plate.measure(larger(style), water.width / 2);
    const Rect on_hull{std::max(water.x + pad / 2, hull.centre().x - plate_size.width / 2),
                       hull.y + side * 0.36 - plate_size.height / 2, plate_size.width,
                       plate_size.height};

    double target = hull.centre().x;
    if (fetches) {
      const Rect row{hull.right() + pad, box.y, box.right() - hull.right() - 2 * pad, sky};
      place_choices(goal, spot, style, row, landing, last, target);
    } else if (shore) {
      const Rect at_shore = place_on_shore(shore, spot, style, water);
      target = at_shore.x - pad - std::max(hull.width, on_hull.width) / 2;
    }
    sail(scene::picture(picture), plate, spot, style, hull, on_hull, target, landing);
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
    const Piece large = scene::styled(scene::padded(face, 28, 6),
                                      [](scene::Style& style) { style = larger(style); });
    key = scene::during(scene::button(button.text(), scene::key(large)), {1, 1});
  }
  // It stops first, so that a boat whose section is not there to send on still rests at its end.
  symbol.stop_on(last);
  if (const Node label = node["hands_on"]) {
    symbol.on(last, act::jump(grandparent, context.destination(label)));
  }

  Goal goal;
  if (const Node among = node["among"]) {
    goal.among = context.things(among);
    goal.chosen = node["sails_to"].whole(1, static_cast<int>(goal.among.size())) - 1;
  } else if (node.has("shows")) {
    goal.answer = context.thing(node["shows"]);
  }
  const Piece water =
      crossing(boat.context.content(node), context.picture(node["boat"].text("sailing-boat"), node),
               goal, last);
  return boat.finish(key ? scene::column({water, key}) : water);
}

}  // namespace tolva
