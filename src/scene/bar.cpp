/*
 * Draws the bar's plain ground, and pills whose content is laid over a painted shape.
 */
#include "scene/bar.hpp"

#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva::scene {

Piece bar() {
  return opaque([](Painter& painter, const Look&, Rect box) {
    painter.fill(Path::rounded(box, 0), theme::teal);
  });
}

Piece pill(const Piece& content, bool lit) {
  const auto draw = [lit](Painter& painter, const Look& look, Rect box) {
    const Path outline = Path::rounded(box.inset(3, 7), 15);
    painter.fill(outline, lit ? theme::paper : theme::dark_teal);
    // This relies on the order of the moods: those after ready get the outline.
    if (look.mood > Mood::ready) painter.stroke(outline, {theme::yellow, 2});
  };
  return layers({drawn(draw), content});
}

Piece pill(std::string words, double type, bool lit) {
  // The words must stand out from the fill: ink on paper if lit, white on dark teal if not.
  return pill(label(std::move(words), {type}, lit ? theme::ink : theme::white), lit);
}

}  // namespace tolva::scene
