// How rows, columns, grids and tables share out their room among the pieces that they hold.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

using Boxes = std::vector<Rect>;
using Lengths = std::vector<double>;

using MeasureAll = std::function<Size(const Pieces&, const Style&, double width)>;
using ShareBox = std::function<Boxes(const Pieces&, const Style&, Rect box)>;

/// Makes a piece from its two rules: the size that `pieces` need, and the box that each gets.
Piece arrangement(Pieces pieces, const MeasureAll& measure, const ShareBox& share);
Traits traits_of(const Pieces& pieces);

/// With a gap between any two that take room.
double total(const Lengths& lengths, double gap);
/// Gives each what it asks for; if that is too much, the widest give way and share alike.
Lengths fair_widths(std::size_t count, double room, double gap,
                    const std::function<double(std::size_t, double)>& width_within);
/// Shares `spare` among the lengths that `takes` picks. False if it picks none.
bool share_out(Lengths& lengths, double spare, const std::function<bool(std::size_t)>& takes);

}  // namespace tolva::scene
