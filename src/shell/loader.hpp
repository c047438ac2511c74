// A clip that loads another movie and shows it at its own origin. It is the only link between
// movies: the menu's slots are loaders, and so is a game inside a slide.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

Symbol loader_symbol(std::string class_name, std::string path);
scene::Piece loader(const Node& node, const Context& context);

}  // namespace tolva
