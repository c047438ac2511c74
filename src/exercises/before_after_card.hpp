// One or two numbers, each with a hidden number before it and one after it. The pupil says the
// neighbour, touches its "?" and sees and hears it. The gaps may be opened in any order, and
// nothing is marked wrong: the card teaches the numbers just before and just after.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece before_after_card(const Node& node, const Context& context);

}  // namespace tolva
