// The worked example of a drag board: a hand carries one item to its target.
#pragma once

#include "exercises/drag/berth.hpp"

namespace tolva::drag {

/// The pale patch that an item leaves behind.
scene::Piece empty_home();

/// Shows the move as often as it fits into `frames`. It takes no room, and has to be placed after
/// the two pieces that note `from` and `to`.
scene::Piece worked_example(const scene::Piece& face, const std::shared_ptr<const Berth>& from,
                            const std::shared_ptr<const Berth>& to, int frames);

}  // namespace tolva::drag
