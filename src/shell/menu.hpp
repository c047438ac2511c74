// The menu: every unit by its picture, and the sections of the chosen unit by what they teach.
#pragma once

#include "timeline/folder.hpp"
#include "timeline/symbol.hpp"

namespace tolva {

/// What the menu's buttons ask of the launcher.
struct MenuChoices {
  std::function<void(const std::string& stem)> open;
  std::function<void()> close;
  std::function<void()> quit;
};

/// A clip that fills the stage. On frame N it offers the sections of unit N.
Symbol menu_symbol(const Folder& folder, Ruler& ruler, const MenuChoices& choices);

}  // namespace tolva
