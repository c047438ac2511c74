/*
 * Wraps a piece so that each placing first overwrites a shared berth with its style and box.
 */
#include "exercises/drag/berth.hpp"

namespace tolva::drag {

scene::Piece noting(const scene::Piece& piece, const std::shared_ptr<Berth>& berth) {
  return piece.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    *berth = {style, box};
    piece.place(spot, style, box);
  });
}

}  // namespace tolva::drag
