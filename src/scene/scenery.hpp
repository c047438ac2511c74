// Backdrops, and pictures that are composed on them.
#pragma once

#include <optional>

#include "scene/piece.hpp"

namespace tolva::scene {

enum class Backdrop { none, plain, outdoors, indoors, water, night, desk };

/// Fills its place, and takes all the room it can get.
Piece backdrop(Backdrop kind);

/// One thing of a composed picture. All its numbers are percentages.
struct Prop {
  Piece piece;
  Point at;                  ///< Of its middle, across and down the picture.
  double size;               ///< Of the picture's height.
  std::string picture = {};  ///< The picture that it shows, if it is one.
  /// A key, which stands on the plate of a picture under its middle, where there is one, and
  /// takes the plate's size: so a house's number to find is a key just as large as the numbers
  /// on the houses beside it.
  bool fits_plate = false;
  /// Where it comes from, across and down the picture, as it travels to `at` in `travel` ticks
  /// from when it comes.
  std::optional<Point> comes_from = {};
  int travel = 24;
};

/// A picture that is always `aspect` times as wide as it is high, so that props stay as they were
/// composed. Later props lie on top.
Piece composition(Backdrop kind, std::vector<Prop> props, double aspect);

}  // namespace tolva::scene
