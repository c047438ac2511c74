// Knowing when a movie has nothing more to show until it is touched.
#pragma once

#include <unordered_set>

#include "playthrough/identity.hpp"

namespace tolva::playthrough {

/// Follows one wait. A clip that only goes round again, as a hint does, counts as resting.
class Rest {
 public:
  /// Call it once a tick.
  bool has_come(const Clip& movie);

 private:
  void follow(const Clip& clip);
  void stay_for(int ticks) { busy_until_ = std::max(busy_until_, now_ + ticks); }

  int now_ = 0;
  int busy_until_ = 0;
  std::unordered_set<Key> motions_;
  std::unordered_set<Key> frames_played_;
};

/// How often the stage is looked at. Whatever is unchanged from one look to the next stands still.
inline constexpr int ticks_between_looks = 4;

}  // namespace tolva::playthrough
