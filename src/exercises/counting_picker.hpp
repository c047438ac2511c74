// The pupil picks the right things out of a group; when all are found, the lesson goes on.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// A cell with an `answer:` is a right pick, and any other a wrong one.
scene::Piece counting_picker(const Node& node, const Context& context);

}  // namespace tolva
