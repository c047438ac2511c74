#include "exercises/exclusive_toggle_panel.hpp"

#include "movie/statements.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "toolkit/header_panel.hpp"

namespace tolva {
namespace {

constexpr int closed_frame = 1;
constexpr int open_frame = 2;

/// Opens the panel, then closes the others that stand beside it now. One that is not there is
/// passed over, so that the rest of the group still closes.
Action opening(std::vector<std::string> others) {
  return [others = std::move(others)](Clip& self) {
    self.jump_and_play(open_frame);
    Clip& holder = self.parent();
    for (const std::string& other : others) {
      if (holder.find(other) != nullptr) holder.child(other).jump_and_stop(closed_frame);
    }
  };
}

}  // namespace

scene::Piece exclusive_toggle_panel(const ExclusivePanel& panel, const std::string& name,
                                    const scene::Piece& closed, const scene::Piece& open,
                                    const scene::Piece& contents) {
  Symbol symbol{.class_name = panel.class_name};
  const auto state = [&](int frame, const std::string& button, Action turn,
                         const scene::Piece& face) {
    symbol.stop_on(frame).on(frame, act::on_click(button, "turn", std::move(turn)));
    return scene::on_frame(scene::button(button, face), frame);
  };
  const scene::Piece states =
      scene::layers({state(closed_frame, panel.opener, opening(panel.closes), closed),
                     state(open_frame, panel.closer, act::jump({}, closed_frame), open), contents});
  return scene::clip(symbol, name, states);
}

scene::Piece read_exclusive_toggle_panel(const Node& node, const Context& context) {
  node.require("closes");
  const std::string name = node["name"].text();
  const std::vector<std::string> closes = node["closes"].texts();
  if (std::ranges::find(closes, name) != closes.end()) {
    context.complain(node["closes"], "a panel that closes itself never stays open");
  }
  // Empty clips that it holds, for what may be shown in it later.
  scene::Pieces held;
  for (const std::string& empty : node["holds"].texts()) held.push_back(scene::clip({}, empty, {}));

  // In the section's bar it looks like the panels beside it, and drops its note.
  if (node.has("note")) {
    const HeaderPanel look = header_panel(family_of_panel(name, node), node["face"].text(),
                                          node["note"].text(), family_panel_type);
    held.push_back(look.note);
    return exclusive_toggle_panel({node["class"].text(""), look.opener, look.closer, closes}, name,
                                  look.closed, look.open, scene::layers(std::move(held)));
  }
  // On a slide, panels of one group stand side by side where they are placed, each key above its
  // note.
  const Node closed = node["closed"];
  const Node open = node["open"];
  const auto key = [&](const Node& state) { return scene::key(context.thing(state["face"])); };
  held.push_back(scene::on_frame(context.content(closed), closed_frame));
  held.push_back(scene::on_frame(context.content(open), open_frame));
  return exclusive_toggle_panel(
      {node["class"].text(""), closed["button"].text(), open["button"].text(), closes}, name,
      key(closed), key(open), scene::layers(std::move(held)));
}

}  // namespace tolva
