// Backdrops, and pictures that are composed on them.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

enum class Backdrop { none, plain, outdoors, indoors, water, night, desk };

/// Fills its place, and takes all the room it can get.
Piece backdrop(Backdrop kind);

/// One thing of a composed picture. All its numbers are percentages.
struct Prop {
  Piece piece;
  Point at;     ///< Of its middle, across and down the picture.
  double size;  ///< Of the picture's height.
};

/// A picture that is always `aspect` times as wide as it is high, so that props stay as they were
/// composed. Later props lie on top.
Piece composition(Backdrop kind, std::vector<Prop> props, double aspect);

}  // namespace tolva::scene
