// One of a group of keys, of which only the last one touched shows and tells what it stands for.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// It `starts` a clip beside it, or else plays its own frames. The rest of those it is `among` are
/// sent back to their first frame.
scene::Piece chooser(const Node& node, const Context& context);

}  // namespace tolva
