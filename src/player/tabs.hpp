// The "Lesson" and "More" tabs, which lead to the parts of a section. The one that was chosen
// last stands a little lower; that is all the state they have.
#pragma once

#include "player/draft.hpp"

namespace tolva {

enum class Tab { first, second };

struct TabBar {
  std::string first_label;
  std::string second_name = "button_2";
  bool second_wired = true;
  bool first_moves_both = true;
};

void place_tabs(const scene::Spot& spot, Ruler& ruler, const TabBar& bar);
/// Stands beside the second tab, and tells the class that the section goes on there.
scene::Piece signpost();
Action wire_tabs(const TabBar& bar);
Action select_tab(Tab tab, bool selected = true);

}  // namespace tolva
