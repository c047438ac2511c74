// The voice engines. Nothing else in the build knows how words become sound.
#pragma once

#include "content/audio.hpp"

namespace tolva::content {

struct Voice {
  enum class Engine { festival, flite };
  Engine engine = Engine::festival;
  std::string model;  ///< The engine's name for the voice.
  double pitch = 0;   ///< In semitones.
  double tempo = 1;
  double hertz = 0;  ///< Flite's mean pitch before it is raised; 0 for the model's own.

  // NOLINTNEXTLINE(modernize-use-nullptr): it mistakes the 0 that the compiler compares with.
  friend auto operator<=>(const Voice&, const Voice&) = default;
};

struct Utterance {
  Voice voice;
  std::string speech;  ///< As `speech_of` gives it.
};

/// One sound for each utterance. An engine is slow to start, so hand over many at a time.
std::vector<Samples> speak(const std::vector<Utterance>& utterances);

}  // namespace tolva::content
