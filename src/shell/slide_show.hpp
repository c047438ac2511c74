// Silent screens that are paged with the navigation bar. The cover and the help are made of them.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

/// A start screen and then slides, each of which plays through its frames and holds.
scene::Piece slide_show(const Node& node, const Context& context);
/// Pages of one frame each.
scene::Piece page_flipper(const Node& node, const Context& context);

}  // namespace tolva
