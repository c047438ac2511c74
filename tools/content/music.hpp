// The cover's tune and the feedback sounds, played from their notes.
#pragma once

#include "content/audio.hpp"
#include "movie/node.hpp"

namespace tolva::content {

struct Note {
  double start = 0;  ///< In seconds, as is `ring`.
  double hertz = 0;
  double ring = 0;        ///< How long it takes to die away.
  double brightness = 0;  ///< From a pure tone at 0 to a plucked string at 1.
  double volume = 1;
};

struct Tune {
  std::vector<Note> notes;
  double decibels = 0;  ///< Compared with speech.
};

Tune read_tune(const Node& node);
Samples play(const Tune& tune);

}  // namespace tolva::content
