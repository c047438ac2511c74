// The months as keys. A touch turns to that month's page, with its picture and its calendar, and
// names it; the page turns back by itself or at a touch. The long form teaches its length.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece month_picker(const Node& node, const Context& context);

}  // namespace tolva
