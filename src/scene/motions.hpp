// The ways things move. Each comes to rest, so that a slide left alone costs nothing to show.
#pragma once

#include <string_view>

#include "timeline/symbol.hpp"

namespace tolva::scene::motions {

/// Fades in and rises into place.
Motion arrive(int delay = 0);
/// Springs up from small. Whole and readable from its first moment.
Motion pop(Motion::Clock clock = Motion::Clock::age);
/// Shakes its head.
Motion shake(Motion::Clock clock = Motion::Clock::age);
/// Appears after `delay` ticks and taps a few times, as a hint does.
Motion tap(int delay);
/// Travels by `by` while the holder plays `length` frames, after `delay` frames.
Motion glide(Point by, int length, int delay = 0);
/// Comes from `away` of its place to its place, whole all the way, in `length` ticks from when
/// it is placed: a ball that rolls under a table, seen on its way.
Motion travel(Point away, int length);
/// Hops and swells once as the holder plays on from its frame `first`, and is still by `last`.
Motion hop(int first, int last);
/// Only counts from 0 to 1, for figures that draw themselves bit by bit.
Motion progress(Motion::Clock clock, int length, int delay = 0);

/// One that a movie file can name, such as "bounce".
std::optional<Motion> named(std::string_view name);

}  // namespace tolva::scene::motions
