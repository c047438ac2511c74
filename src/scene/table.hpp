// Pieces in ruled rows and columns.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

/// The first row is its head if `headed`.
Piece table(std::vector<Pieces> rows, bool headed);

}  // namespace tolva::scene
