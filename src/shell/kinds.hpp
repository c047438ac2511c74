// Every kind that a movie file can name.
#pragma once

#include "movie/movie.hpp"

namespace tolva {

Kinds course_kinds();

}  // namespace tolva
