// What happens on a drag board when an item is picked up and put down, however the board looks.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva::drag {

/// What becomes of an item that is dropped on one of its targets.
enum class Hit { hide, snap, stay };

// An item's own frames: it rests, shakes its head after a miss, or has been put in its place.
inline constexpr int resting_frame = 1;
inline constexpr int placed_frame = 15;
/// The frame on which a slot is full.
inline constexpr int filled_frame = 2;
/// What an item remembers of the last time that it was let go where it does not belong.
struct Miss {
  bool is_a_try = false;  ///< It was carried far enough to be more than a slip of the finger.
};
/// What the cross beside an item's home remembers: the item that it answers when that comes home
/// from a miss. It is no part of the item, so that the item is no larger to carry or to drop.
struct HomeCross {
  std::string item;
};

/// One target of one item.
struct Drop {
  std::string target;
  bool is_slot = false;
  std::vector<std::string> starts;  ///< Waiting clips: the answers, then the feedback.
  Action then;
  bool wrong = false;    ///< Whether it takes the item only to show that it does not belong.
  bool praised = false;  ///< Whether it starts a feedback clip of the file's, with its own sound.
};

struct Item {
  std::string name;
  std::vector<Drop> drops;  ///< The first that it touches wins. A distractor has none.
  Hit hit = Hit::hide;
  bool returns = true;  ///< After a miss; or else it stays where it was let go, if in view.
  bool hand_cursor = true;
};

struct Rules {
  std::vector<Item> items;
  std::vector<std::string> targets;  ///< All on the board, whether or not an item belongs there.
  bool matched_at_press = false;     ///< A release counts for the targets of the item pressed last.
  Action on_press;
  Action when_done;  ///< Once there have been as many hits as there are items.
  /// Its file names no praise, and so, once finished, it says "Well done!" itself, in its clip
  /// `scene::happy_clip`, until it is cleared.
  bool praises_itself = false;
  /// Its file names no praise, but an ending of its own, which the right sound goes with.
  bool sounds_finish = false;
};

/// The action of the board's wiring frame.
Action wire(Rules rules);

}  // namespace tolva::drag
