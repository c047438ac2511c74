// Plays a movie as a tireless pupil would, with the pointer only and knowing no kind of exercise,
// and says what is wrong with it.
#pragma once

#include "playthrough/looks.hpp"

namespace tolva::playthrough {

/// What was seen on one slide.
struct Visit {
  std::vector<Moment> left_alone;  ///< The last of them shows it at rest.
  std::vector<Moment> played;
  std::optional<Moment> ending;  ///< Where the first go at its exercise led.
  std::vector<Moment> panels;
};

struct Report {
  std::vector<std::string> findings;  ///< Such as "s3: board.ans_2 is never started".
  std::map<int, Visit> visits;        ///< By slide.
};

Report play(const Subject& subject);

}  // namespace tolva::playthrough
