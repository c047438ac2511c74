#include "scene/scenery.hpp"

#include <algorithm>
#include <span>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/motions.hpp"

namespace tolva::scene {
namespace {

/// How far down a backdrop its ground, floor or table top lies, as a share of its height.
constexpr double ground_level = 0.68;
/// What a key leaves round a picture on its face, each way.
constexpr double key_margin = 12;

/// The bottom of a rounded box, under a line that swells by `swell`.
Path ground(Rect box, double level, double swell) {
  const double r = theme::corner;
  const Point left = box.at(0, level);
  const Point right = box.at(1, level);
  Path path;
  path.move_to(left)
      .curve_to(box.at(0.35, level - swell), box.at(0.6, level + swell), right)
      .line_to(box.at(1, 1) - Point{0, r})
      .curve_to(box.at(1, 1) - Point{0, r / 2}, box.at(1, 1) - Point{r / 2, 0},
                box.at(1, 1) - Point{r, 0})
      .line_to(box.at(0, 1) + Point{r, 0})
      .curve_to(box.at(0, 1) + Point{r / 2, 0}, box.at(0, 1) - Point{0, r / 2},
                box.at(0, 1) - Point{0, r})
      .close();
  return path;
}

Piece landscape(Colour above, Colour below, double level, double swell) {
  return drawn([=](Painter& painter, const Look&, Rect box) {
    painter.fill(Path::rounded(box, theme::corner), above);
    painter.fill(ground(box, level, swell), below);
  });
}

Piece backdrop_drawing(Backdrop kind) {
  switch (kind) {
    case Backdrop::plain:
      return plate();
    case Backdrop::outdoors:
      return landscape({0xCDEEFF}, {0xA5DD8B}, ground_level, 0.14);
    case Backdrop::indoors:
      return landscape({0xFDEBD3}, {0xDDB98C}, ground_level + 0.1, 0);
    case Backdrop::water:
      return landscape({0xE4F5FF}, {0x8FD3F4}, 0.3, 0.08);
    case Backdrop::night:
      return landscape({0x2B3A67}, {0x3F6B4F}, ground_level, 0.14);
    case Backdrop::desk:
      // The top of a wooden desk, on which things stand, in front of a pale wall: a plate of
      // cream with a yellow rim would be taken for a note, or a key to touch.
      return landscape({0xFBF1E2}, {0xDDB07A}, 0.55, 0);
    case Backdrop::none:
      break;
  }
  return {};
}

/// Makes what `parts` show of a thing at `thing` move only within `frame`, as a jeep that drives
/// into a picture from its left comes from the picture's edge rather than over the card round it.
/// A thing that stands out of the frame already moves no further out.
void keep_within(std::span<Placement> parts, Rect thing, Rect frame) {
  const double left = std::min(0.0, frame.x - thing.x);
  const double right = std::max(0.0, frame.right() - thing.right());
  const double up = std::min(0.0, frame.y - thing.y);
  const double down = std::max(0.0, frame.bottom() - thing.bottom());
  for (Placement& part : parts) {
    if (!part.motion.pose) continue;
    part.motion.pose = [=, pose = std::move(part.motion.pose)](double t) {
      Pose posed = pose(t);
      posed.shift = {std::clamp(posed.shift.x, left, right), std::clamp(posed.shift.y, up, down)};
      return posed;
    };
  }
}

}  // namespace

Piece backdrop(Backdrop kind) {
  return with_traits(backdrop_drawing(kind), {.widens = true, .grows = true, .pictorial = true});
}

Piece composition(Backdrop kind, std::vector<Prop> props, double aspect) {
  constexpr double height_in_pictures = 1.25;
  const auto measure = [=](const Style& style, double) {
    const double height = style.picture * height_in_pictures;
    return Size{height * aspect, height};
  };
  const auto place = [=, props = std::move(props)](const Spot& spot, const Style& style,
                                                   Rect room) {
    const double height = std::min(room.height, room.width / aspect);
    const Rect box = Rect::around(room.centre(), {height * aspect, height});
    backdrop(kind).place(spot, style, box);
    Spot among_props = spot;
    among_props.floats = true;
    std::vector<Rect> plates;
    for (const Prop& prop : props) {
      Style own = style;
      own.picture = height * prop.size / 100;
      // A key is as large as its size says, its yellow margin included, so that what lies
      // between keys, such as the strings between kites, still shows.
      if (prop.fits_plate) own.picture = std::max(own.picture - 2 * key_margin, own.picture / 2);
      const Point middle = box.at(prop.at.x / 100, prop.at.y / 100);
      Rect placed = Rect::around(middle, prop.piece.measure(own, box.width));
      if (prop.fits_plate) {
        // The last plate under it, as the props above lie on top.
        const auto under = std::find_if(plates.rbegin(), plates.rend(),
                                        [&](const Rect& plate) { return plate.contains(middle); });
        if (under != plates.rend()) {
          placed = *under;
          own.on_a_plate = true;
        }
      }
      const Piece piece =
          prop.comes_from
              ? moving(prop.piece,
                       motions::travel(
                           box.at(prop.comes_from->x / 100, prop.comes_from->y / 100) - middle,
                           prop.travel))
              : prop.piece;
      const std::size_t before = spot.holder->placements.size();
      piece.place(among_props, own, placed);
      keep_within(std::span(spot.holder->placements).subspan(before), placed, box);
      const std::optional<Rect> plate = prop.picture.empty() || own.ruler == nullptr
                                            ? std::nullopt
                                            : own.ruler->plate(prop.picture);
      if (plate) {
        plates.push_back({placed.x + plate->x * placed.width, placed.y + plate->y * placed.height,
                          plate->width * placed.width, plate->height * placed.height});
      }
    }
  };
  return {measure, place, {.pictorial = true}};
}

}  // namespace tolva::scene
