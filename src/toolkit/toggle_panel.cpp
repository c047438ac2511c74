/*
 * Builds a clip of two frames, each of which stops, shows one face as a button and leads to the
 * other when clicked. A panel from a movie file is first turned into the same parts and then built
 * the same way.
 */
#include "toolkit/toggle_panel.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/footer.hpp"
#include "scene/layout.hpp"

namespace tolva {

scene::Piece toggle_panel(const TogglePanel& panel, const std::string& name,
                          const scene::Piece& closed, const scene::Piece& open,
                          const scene::Piece& contents) {
  Symbol symbol{.class_name = panel.class_name};
  if (panel.labelled) symbol.label("la1", 1).label("la3", 2);

  // Opening also holds each rival, a neighbour under the same parent, on its frame 1; closing
  // leaves the rivals alone.
  std::vector<Action> opening{act::jump({}, 2)};
  for (const std::string& rival : panel.rivals) opening.push_back(act::hold("parent." + rival, 1));
  const auto state = [&](int frame, const std::string& button, const Action& turn,
                         const scene::Piece& face) {
    symbol.stop_on(frame).on(frame, act::on_click(button, "turn", turn));
    return scene::on_frame(scene::button(button, face), frame);
  };
  // Calling `state` also wires `symbol`, so this must come before the clip is made from it.
  const scene::Piece states =
      scene::layers({state(1, panel.opener, act::all(opening), closed),
                     state(2, panel.closer, act::jump({}, 1), open), contents});
  return scene::clip(symbol, name, states);
}

scene::Piece read_toggle_panel(const Node& node, const Context& context) {
  const Node closed = node["closed"];
  const Node open = node["open"];
  const TogglePanel panel{node["class"].text(""), closed["button"].text(), open["button"].text()};
  const auto key = [&](const Node& state) {
    return scene::in_footer(scene::key(context.thing(state["face"])), 756, 176);
  };
  // Contents would stand on both frames, so each arrangement is bound to its own here.
  return toggle_panel(panel, node["name"].text(""), key(closed), key(open),
                      scene::layers({scene::on_frame(context.content(closed), 1),
                                     scene::during(context.content(open), {2})}));
}

}  // namespace tolva
