// The voice engine. Nothing else in the build knows how words become sound.
#pragma once

#include "content/audio.hpp"

namespace tolva::content {

struct Voice {
  std::string model;  ///< A voice of the hub's rhasspy/piper-voices, such as "en_GB-cori-high".
  double pitch = 0;   ///< In semitones.
  double tempo = 1;

  // NOLINTNEXTLINE(modernize-use-nullptr): it mistakes the 0 that the compiler compares with.
  friend auto operator<=>(const Voice&, const Voice&) = default;
};

struct Utterance {
  Voice voice;
  std::string speech;  ///< As `speech_of` gives it, with phones in the voice's IPA.
};

/// One sound for each utterance. An engine is slow to start, so hand over many at a time. Each
/// sound depends on its utterance alone.
std::vector<Samples> speak(const std::vector<Utterance>& utterances);

/// How many calls of `speak` may run side by side, each with an engine of its own: one for each
/// core that the build may use.
std::size_t voices_at_once();

}  // namespace tolva::content
