#include "scene/footer.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"

namespace tolva::scene {

Piece note(Piece words) {
  return pinned(layers({plate(cream_finish), std::move(words)}), theme::note);
}

Piece in_footer(Piece key, double x, double width) {
  return pinned(std::move(key), {x, theme::footer.y + 2, width, theme::footer.height - 4});
}

Piece tool(std::string name, Piece face, int place) {
  return in_footer(button(std::move(name), key(std::move(face))), theme::footer.x + 84 * place, 74);
}

}  // namespace tolva::scene
