// A narrated film, with one key that plays and pauses it. After its end it is ready to play again.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece video(const Node& node, const Context& context);

}  // namespace tolva
