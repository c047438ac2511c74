// The kinds that sections of all units are built from.
#pragma once

#include "movie/movie.hpp"

namespace tolva {

Kinds player_kinds();

}  // namespace tolva
