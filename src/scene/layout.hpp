// Pieces beside, above and on top of one another. Those that take no room get the whole box.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

/// Side by side, each as wide as it needs; cards share what is left.
Piece row(Pieces pieces, double gap = theme::gap);
Piece column(Pieces pieces, double gap = theme::gap);
/// In cells of one size. With `columns` 0, in as few even rows of up to six as it takes.
Piece grid(Pieces pieces, int columns = 0, double gap = theme::gap);
/// Like words in a line, going on to the next line when there is no more room.
Piece flow(Pieces pieces, double gap = theme::gap);
/// All in the same box, the last on top.
Piece layers(Pieces pieces);

}  // namespace tolva::scene
