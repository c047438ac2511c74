// Pieces beside, above and on top of one another. Those that take no room get the whole box.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

/// Side by side, each as wide as it needs; cards share what is left.
Piece row(Pieces pieces, double gap = theme::gap);
Piece column(Pieces pieces, double gap = theme::gap);
/// A picture and the key that tells of it, side by side: the picture is drawn larger where the
/// key would stand taller than it, so that the two read as one. Where the room allows no picture
/// as tall as its key, the key stands under the picture.
Piece picture_and_key(const Piece& picture, const Piece& key, bool key_first, double gap);
/// In cells of one size. With `columns` 0, in as few even rows of up to six as it takes.
Piece grid(Pieces pieces, int columns = 0, double gap = theme::gap);
/// Like words in a line, going on to the next line when there is no more room.
Piece flow(Pieces pieces, double gap = theme::gap);
/// The same, for the words of a sentence laid out one by one: they stand a space of its type
/// apart, as the words of one text do.
Piece flow_of_words(Pieces pieces);
/// All in the same box, the last on top.
Piece layers(Pieces pieces);

}  // namespace tolva::scene
