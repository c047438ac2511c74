// A panel that one key opens and another closes, one of a group beside it of which only one
// stands open: opening it closes the others, so that two notes never cover each other.
#pragma once

#include "movie/context.hpp"

namespace tolva {

struct ExclusivePanel {
  std::string class_name;
  std::string opener;               ///< On frame 1, where the panel is closed.
  std::string closer;               ///< On frame 2, where it is open.
  std::vector<std::string> closes;  ///< The others of its group, by their names beside it.
};

/// `closed` is the face of the opener and `open` that of the closer; `contents` stand on both
/// frames unless they say otherwise.
scene::Piece exclusive_toggle_panel(const ExclusivePanel& panel, const std::string& name,
                                    const scene::Piece& closed, const scene::Piece& open,
                                    const scene::Piece& contents);
/// One from a movie file, written as a plain toggle panel with the names that it `closes`.
scene::Piece read_exclusive_toggle_panel(const Node& node, const Context& context);

}  // namespace tolva
