// A ruled line of handwriting. In "*a* (a a) _ at", a pencil writes what is between stars, brackets
// make dashed guides to trace, an underscore leaves room to write in, and the rest is just there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scene/piece.hpp"

namespace tolva::scene {

/// Whether there are strokes for all that `line` asks for, and it asks for something.
bool can_write(std::string_view line);

/// The pencil gets as far as the progress of `pace`. The size follows that of the slide's pictures.
/// A line that takes turns in one place with `others`, as a blank does with the answer written in
/// it, keeps what they share where it stands in each: a blank and its answer take the room of the
/// wider of the two.
Piece writing(std::string_view line, const Motion& pace,
              const std::vector<std::string>& others = {});

/// The pace at which a class can follow the pencil, which starts `delay` ticks after it is placed.
Motion steady_hand(std::string_view line, int delay = 8);

}  // namespace tolva::scene
