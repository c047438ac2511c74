/*
 * Builds a clip that stops on two frames: the closed face on frame 1, the open face with the
 * contents on frame 2. A touch on either face jumps to the other frame.
 */
#include "player/toggle_panel.hpp"

#include "scene/clips.hpp"
#include "scene/layout.hpp"

namespace tolva {

scene::Piece toggle_panel(const TogglePanel& panel, std::string name, scene::Piece closed,
                          scene::Piece open, scene::Piece contents) {
  Symbol symbol{.class_name = panel.class_name};
  if (panel.labelled) symbol.label("la1", 1).label("la3", 2);

  std::vector<Action> opening{act::jump({}, 2)};
  // Rivals are found through this clip's parent, and going back to their frame 1 closes them as
  // this one opens.
  for (const std::string& rival : panel.rivals) opening.push_back(act::hold("parent." + rival, 1));
  const auto state = [&](int frame, const std::string& button, const Action& turn,
                         scene::Piece face) {
    // Each button is there on its own frame only, so its touch is wired when that frame comes.
    symbol.stop_on(frame).on(frame, [=](Clip& self) { self.on_click(button, "turn", turn); });
    return scene::during(scene::button(button, std::move(face)), {frame, frame});
  };
  const scene::Piece states =
      scene::layers({state(1, panel.opener, act::all(opening), std::move(closed)),
                     state(2, panel.closer, act::jump({}, 1), std::move(open)),
                     scene::during(std::move(contents), {2})});
  return scene::clip(std::move(symbol), std::move(name), states);
}

}  // namespace tolva
