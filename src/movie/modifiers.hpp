// The keys that any thing may have: how large it is, how it moves, and when it is there.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece modified(scene::Piece piece, const Node& node, const Context& context);
/// `piece` at the `zoom:` that `node` gives it, if any.
scene::Piece zoomed_by(scene::Piece piece, const Node& node);
/// A plain thing with a `name` or a `class` becomes a clip, so that statements can reach it.
scene::Piece named(const scene::Piece& piece, const Node& node);

}  // namespace tolva
