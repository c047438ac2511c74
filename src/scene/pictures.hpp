// Pictures: one, or a number of them to count.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

Figure picture_figure(const std::string& name, Rect box);
/// In the size that its slide has for pictures.
Piece picture(std::string name);
/// Rows of up to five. Above twenty, framed tens and then the ones, so that a child can count them;
/// and so for more than ten beside a group that is in tens, when they are `compared`.
/// They are all there at once, or else one more comes `every` so many frames. Flush left, its
/// tens line up with those of groups above and below it. It takes the room of square cells; a
/// picture much wider than high then fills as much of that room as a row of its shape can.
Piece counting_group(int count, const std::string& name, int every = 0);
/// A cell of a row or grid whose counting group stands beside others, to be compared with them:
/// the largest of them counts `largest`.
Piece compared(const Piece& cell, int largest);

}  // namespace tolva::scene
