// Comparing what is seen without painting it, and choosing the moments that are worth a picture.
#pragma once

#include <set>

#include "playthrough/identity.hpp"
#include "playthrough/layout.hpp"
#include "playthrough/sitting.hpp"

namespace tolva::playthrough {

/// One key for each figure, the same for any two that are drawn alike in the same place.
using Looks = std::set<Key>;

/// Leaves out the navigation controls, which come and go whatever a slide shows.
Looks looks_of(const Sights& sights);

struct Moment {
  int slide = 0;
  std::string state;  ///< Such as "at rest", or "after btn_1".
  Route route;
  Looks looks;
  Looks content;  ///< Those of them that are texts and pictures.
};

/// Up to `most` of the moments, in their order, that between them show the most that is not yet
/// in `shown`; that is then added to it.
std::vector<Moment> most_telling(const std::vector<Moment>& moments, int most, Looks& shown);

}  // namespace tolva::playthrough
