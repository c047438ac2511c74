/*
 * Puts off the end of a wait whenever the walk through the clips meets a motion or a frame that is
 * new to this wait, so what is met again adds nothing.
 */
#include "playthrough/rest.hpp"

namespace tolva::playthrough {
namespace {

/// Long enough for the last change to be seen standing still.
constexpr int afterwards = 2 * ticks_between_looks + 1;
constexpr int longest_wait = 10 * 60 * frames_per_second;

bool is_on_its_way(const Clip& clip) {
  const Pose now = clip.pose();
  const Pose last = clip.placement().motion.pose(1);
  return now.shift != last.shift || now.scale != last.scale || now.turn != last.turn ||
         now.opacity != last.opacity || now.progress != last.progress;
}

}  // namespace

// If nothing moves or plays, the first call sets the end at 1 + 9 = 10, so the eleventh says yes.
bool Rest::has_come(const Clip& movie) {
  if (now_++ == 0) stay_for(afterwards);
  follow(movie);
  return now_ > busy_until_ || now_ > longest_wait;
}

void Rest::follow(const Clip& clip) {
  const Motion& motion = clip.placement().motion;
  if (motion.pose && motion.clock == Motion::Clock::age && is_on_its_way(clip) &&
      motions_.insert(key_of(clip)).second) {
    // The key counts only once, so the whole delay and length are added now.
    stay_for(motion.delay + motion.length + afterwards);
  }
  if (clip.playing() && frames_played_.insert(mix(key_of(clip), clip.frame())).second) {
    stay_for(afterwards);
  }
  for (const auto& child : clip.children()) follow(*child);
}

}  // namespace tolva::playthrough
