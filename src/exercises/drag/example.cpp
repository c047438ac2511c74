/*
 * Lays out a demonstration from two berths, which it reads only when it is itself placed. It puts
 * the empty patch at the item's home, then one or two moves in turn, then the caption. Each move
 * splits its span into a carrying part and a landed part.
 */
#include "exercises/drag/example.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/footer.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva::drag {
namespace {

using scene::Piece;

constexpr int shortest_showing = 68;

/// One showing: the hand takes hold, carries the item across, and leaves it there with a tick.
void show_move(const Piece& face, const Berth& from, const Berth& to, Span frames,
               const scene::Spot& spot) {
  // Frames 1 to 72 give a quarter of 18: the item is carried over 1 to 54 and stands landed over
  // 55 to 72.
  const int quarter = (frames.last - frames.first + 1) / 4;
  const Span carrying{frames.first, frames.last - quarter};
  const Span landed{carrying.last + 1, frames.last};

  const Piece held = scene::layers({scene::key_likeness(face), scene::hand()});
  const Point way = to.box.centre() - from.box.centre();
  const Piece carried = scene::moving(held, scene::motions::glide(way, 2 * quarter, quarter));
  scene::during(carried, carrying).place(spot, from.style, from.box);

  // Centred on the target but in the item's own size and style, so a larger target does not
  // stretch it.
  scene::during(scene::popping(scene::ticked(face)), landed)
      .place(spot, from.style, Rect::around(to.box.centre(), from.box.size()));
}

}  // namespace

Piece empty_home() {
  return scene::plate({theme::paper, theme::edge});
}

Piece worked_example(const Piece& face, const std::shared_ptr<const Berth>& from,
                     const std::shared_ptr<const Berth>& to, int frames) {
  return scene::roomless([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    if (from->style.ruler == nullptr) return;  // The item was never laid out.
    empty_home().place(spot, style, from->box);
    // 50 frames still give one showing, and 300 give no more than two; 140 split into 1 to 70 and
    // 71 to 140.
    const int showings = std::clamp(frames / shortest_showing, 1, 2);
    for (int i = 0; i < showings; ++i) {
      show_move(face, *from, *to, {i * frames / showings + 1, (i + 1) * frames / showings}, spot);
    }
    scene::note(scene::text("Watch first. Then it is your turn.")).place(spot, style, box);
  });
}

}  // namespace tolva::drag
