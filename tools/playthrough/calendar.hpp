// A calendar whose weeks are not weeks: the days of a month on a slide must stand in rows of
// seven, each under the same day a week before, and its first column must be the first day of
// the week.
#pragma once

#include "playthrough/layout.hpp"

namespace tolva::playthrough {

/// Give it what stands still.
std::vector<std::string> calendar_faults(const Sights& sights);

}  // namespace tolva::playthrough
