// Reads `calendar: January 2027`, with the dates and days of the week that it should `mark:`.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece read_calendar(const Node& node, const Context& context);

}  // namespace tolva
