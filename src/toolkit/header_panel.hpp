// How a panel in the bar across the top of a section looks: the Goals, Skills and Teacher
// panels, and the kinds that stand among them and take their look. Uses movie/ and scene/.
#pragma once

#include <array>

#include "toolkit/slide_index.hpp"
#include "toolkit/toggle_panel.hpp"

namespace tolva {

/// Goals, Skills or Teacher: what their panels share.
struct PanelFamily {
  std::string_view prefix;
  const char* title;
  const char* one;  ///< What one of several in the bar is called, before its number: "Tip 2".
  const char* key;
  int third;  ///< Each has a third of the stage, so that open panels never cover one another.
  TogglePanel panel;
};
/// Goals, Skills and Teacher, in the order of their thirds.
const std::array<PanelFamily, 3>& panel_families();
/// The family that a panel's name begins with, or else `list` is at fault.
const PanelFamily& family_of_panel(const std::string& name, const Node& list);

/// The type of a panel's face in the bar, and the smaller type of a family whose panels share one
/// third of the stage.
inline constexpr double panel_type = 15;
inline constexpr double family_panel_type = 12;

/// How a panel of `family` in the bar looks: its key, shut and open, with its face in `type`, and
/// the note that drops from it.
struct HeaderPanel {
  std::string opener;
  std::string closer;
  scene::Piece closed;
  scene::Piece open;
  scene::Piece note;  ///< On the open frame only.
};
HeaderPanel header_panel(const PanelFamily& family, const std::string& face,
                         const std::string& note, double type);

/// Marks the clip that bears an open panel's note: where it stands among the three.
struct PanelNote {
  double x = 0;
};
/// Puts an open note where it leaves the heading, or on the start screen the title, readable.
void fit_note(Clip& note);

}  // namespace tolva
