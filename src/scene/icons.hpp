// The signs on controls and feedback.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

enum class Icon { next, previous, replay, play, pause, listen, menu, tick, cross, arrow };

/// A sign of a fixed size.
Piece icon(Icon icon, Colour colour = theme::ink, double size = 30);
/// A sign among words, such as the arrow from a number to its word: as large as they are high,
/// and never smaller than a sign of a fixed size.
Piece sign_among_words(Icon icon, Colour colour);
/// A white sign on a disc that fills its place.
Piece disc(Icon icon, Colour colour);

}  // namespace tolva::scene
