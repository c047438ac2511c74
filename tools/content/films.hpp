// Shoots the films: each movie file of course/films/ is played, painted and encoded into films/.
// Like a recording, a film is kept in the cache under a fingerprint of all that it is made from.
#pragma once

#include "content/build.hpp"

namespace tolva::content {

/// The recordings and pictures must be laid out already.
void lay_out_films(const Paths& paths, Report& report, std::ostream& progress);

}  // namespace tolva::content
