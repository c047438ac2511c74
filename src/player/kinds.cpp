/*
 * Maps each kind's name, as a node gives it, to the function that reads the node into a piece; two
 * functions serve two names each, so a change to `narration` or `sound_button` also changes
 * `silencer` or `speaking button`.
 */
#include "player/kinds.hpp"

#include "player/section.hpp"
#include "player/sound_board.hpp"
#include "player/sound_button.hpp"
#include "toolkit/pause_and_replay.hpp"
#include "toolkit/plain_clips.hpp"
#include "toolkit/toggle_panel.hpp"

namespace tolva {

Kinds player_kinds() {
  return {
      {"answer", answer},
      {"clip", plain_clip},
      {"feedback", feedback},
      {"hand-off", hand_off_clip},
      {"narration", narration},
      {"own replay", own_replay},
      {"pause toggle", pause_toggle},
      {"read aloud", read_aloud},
      {"replay button", replay_button},
      {"section", section},
      {"silencer", narration},
      {"sound board", sound_board},
      {"sound button", sound_button},
      {"speaking button", sound_button},
      {"toggle panel", read_toggle_panel},
  };
}

}  // namespace tolva
