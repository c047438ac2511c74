// The "Lesson" and "More" tabs, which lead to the parts of a section. The one that was chosen
// last stands a little lower; that is all the state they have.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

enum class Tab { first, second };

/// The instance names of the two tabs, and the label to which the second leads.
inline constexpr auto first_tab_key = "button_1";
inline constexpr auto second_tab_key = "button_2";
inline constexpr auto second_tab_label = "additional";

struct TabBar {
  std::string first_label;
  std::string second_name = second_tab_key;
  bool second_wired = true;
  bool first_moves_both = true;
};

void place_tabs(const scene::Spot& spot, Ruler& ruler, const TabBar& bar);
/// The ways in which a tab may look when the class comes to a slide.
struct Signposts {
  bool unchosen = true;
  bool chosen = false;
};
/// Stands beside the tabs, and tells the class that the section goes on under `tab`, which glows:
/// "Touch More to go on", or "Touch More again to go on" if it looks chosen already. It has words
/// for the `ways` given only, and says nothing where that tab cannot be touched.
scene::Piece signpost(Tab tab, const TabBar& bar, Signposts ways = {});
/// The same for the end of a section, where nothing leads on but the launcher's Menu key, which
/// glows: "Touch Menu to go on".
scene::Piece menu_signpost();
/// The tab that leads to `label`, if either does.
std::optional<Tab> tab_leading_to(std::string_view label, const TabBar& bar);
Action wire_tabs(const TabBar& bar);
Action select_tab(Tab tab, bool selected = true);

}  // namespace tolva
