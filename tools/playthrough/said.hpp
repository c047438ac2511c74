// What a slide says held up against what it shows: a language course models speech, so every
// line in a bubble is heard, and what a slide says of itself stands on it.
#pragma once

#include <set>

#include "playthrough/layout.hpp"
#include "playthrough/sitting.hpp"

namespace tolva::playthrough {

/// All that was heard and seen on one slide.
struct Said {
  std::vector<std::string> texts;     ///< In the order in which they were first seen.
  std::vector<std::string> bubbles;   ///< What was written in speech bubbles.
  std::vector<std::string> headings;  ///< What stood in the heading's place above the lesson.
  std::set<std::string> pictures;     ///< By name, such as "fruit-basket".
  std::set<std::string> heard;        ///< Every recording that began on the slide.
  std::set<std::string> cues;         ///< Those of them that it began by itself.

  void note(const Sights& sights);
};

/// In words, such as `"Hello!" is in a bubble, but no recording says it`.
std::vector<std::string> speech_faults(const Said& said, const Captions& captions);

/// Whether the sight is "Try again." or a cross, as a wrong answer is met.
bool is_wrong_mark(const View::Sight& sight);
/// Whether it is "Well done!" or a tick.
bool is_praise(const View::Sight& sight);

}  // namespace tolva::playthrough
