// The signs on controls and feedback.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

enum class Icon { next, previous, replay, play, pause, listen, menu, tick, cross, arrow };

/// A sign of a fixed size.
Piece icon(Icon icon, Colour colour = theme::ink, double size = 30);
/// A white sign on a disc that fills its place.
Piece disc(Icon icon, Colour colour);

}  // namespace tolva::scene
