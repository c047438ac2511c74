// The first thing a class sees: an intro that can be skipped, and then pages about the course.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

scene::Piece cover(const Node& node, const Context& context);

}  // namespace tolva
