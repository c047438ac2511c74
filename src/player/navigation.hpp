// The replay, previous and next controls that lead a pupil from slide to slide.
#pragma once

#include "toolkit/draft.hpp"
#include "toolkit/slide_index.hpp"

namespace tolva {

inline constexpr int most_slides = 45;
/// The instance names of the keys in the footer.
inline constexpr auto replay_key = "reloadBtn";
inline constexpr auto previous_key = "pre_btn";
inline constexpr auto next_key = "nxt_btn";

struct Controls {
  bool replay = false;
  bool previous = false;
  bool next = false;
};

/// A list of `replay`, `previous` and `next`; if absent, previous and next.
Controls read_controls(const Node& node);
std::string slide_label(int index);

/// `pre_btn`, `nxt_btn` and perhaps `reloadBtn`, in the footer.
scene::Piece navigation_bar(bool with_replay = true);
/// Wires previous and next to the labels "start", "s1", "s2" and so on.
void wire_previous_and_next(Clip& timeline);
void wire_replay(Clip& timeline, const Destination& destination);
/// What a slide does first: it sets the index, and shows its controls.
Action slide_state(int index, Controls controls);

}  // namespace tolva
