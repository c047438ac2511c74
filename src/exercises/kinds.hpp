// The kinds of exercise.
#pragma once

#include "movie/movie.hpp"

namespace tolva {

Kinds exercise_kinds();

}  // namespace tolva
