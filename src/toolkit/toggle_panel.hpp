// A panel that one button opens and another closes.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

struct TogglePanel {
  std::string class_name;
  std::string opener;
  std::string closer;
  bool labelled = false;            ///< Its two frames go by the labels "la1" and "la3".
  std::vector<std::string> rivals;  ///< The panels beside it that close when it opens.
};

/// `closed` is the face of the opener, on frame 1, and `open` that of the closer, on frame 2.
/// `contents` stand on both frames unless they say otherwise.
scene::Piece toggle_panel(const TogglePanel& panel, const std::string& name,
                          const scene::Piece& closed, const scene::Piece& open,
                          const scene::Piece& contents);
/// One from a movie file: each of its two states has an arrangement, and a key in the footer.
scene::Piece read_toggle_panel(const Node& node, const Context& context);

}  // namespace tolva
