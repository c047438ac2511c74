// Where each item and target of a drag board has been laid out, as its looks note it, so that the
// worked example can carry an item from its home to its target.
#pragma once

#include <memory>

#include "scene/piece.hpp"

namespace tolva::drag {

/// Where something has been laid out, and in what style.
struct Berth {
  scene::Style style;
  Rect box;
};

/// `piece`, noting in `berth` where it is put.
scene::Piece noting(const scene::Piece& piece, const std::shared_ptr<Berth>& berth);

}  // namespace tolva::drag
