// The keys that any thing may have: how large it is, how it moves, and when it is there.
#pragma once

#include "movie/context.hpp"

namespace tolva {

/// With `marks`, it is also marked as the voice says its `marked_at_line`, as `marked_as_said`.
scene::Piece modified(scene::Piece piece, const Node& node, const Context& context,
                      bool marks = true);
/// `piece` with the reading mark behind it while its `marked_at_line` is said, or a ring over a
/// key or a lone number. A card that wraps it keeps the mark inside it, where it is seen.
scene::Piece marked_as_said(scene::Piece piece, const Node& node, const Context& context);
/// `piece` at the `zoom:` that `node` gives it, if any.
scene::Piece zoomed_by(scene::Piece piece, const Node& node);
/// A plain thing with a `name` or a `class` becomes a clip, so that statements can reach it.
scene::Piece named(const scene::Piece& piece, const Node& node);

}  // namespace tolva
