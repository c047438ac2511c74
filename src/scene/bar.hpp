// The teal bar across the top of the stage, and the small controls in it.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

Piece bar();
/// The face of a control in the bar. It is drawn smaller than its box, which all takes a touch.
Piece pill(const Piece& content, bool lit = false);
Piece pill(std::string words, double type = 15, bool lit = false);

}  // namespace tolva::scene
