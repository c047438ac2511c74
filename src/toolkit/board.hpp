// A board is a kind whose keys are all wired at one moment, and then stay live. Its own code says
// what one key does; this finds the keys in the arrangement, and makes the clip that holds them.
#pragma once

#include "toolkit/cell.hpp"

namespace tolva {

/// Something to touch: how it looks, and the action that brings it to life.
struct Wired {
  scene::Piece piece;
  Action wire;
};

using KeyReader = std::function<Wired(const Cell&, const Context&)>;

/// The arrangement of `board`, with `read` making each cell that has a `button:`. A board that has
/// one among its own keys is its own one cell.
Wired read_keys(const Node& board, const Context& context, const KeyReader& read);

/// The clip that wires `keys` on its `wiring:` frame, and may have a `replay:` key. With
/// `on_slide: yes` there is no clip: the timeline around it holds the keys, and wires them on its
/// own `wiring:` frame, or else where the slide holds.
scene::Piece finish_board(Draft draft, const Node& board, const Wired& keys);

/// Both of these, for a kind that needs no more.
scene::Piece read_board(const Node& board, const Context& context, const KeyReader& read);

}  // namespace tolva
