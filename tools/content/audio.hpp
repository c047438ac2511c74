// Mono sound at 44.1 kHz, and the few things that the build does to it.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "content/files.hpp"

namespace tolva::content {

using Samples = std::vector<float>;
inline constexpr int sample_rate = 44100;

inline std::size_t samples_in(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * sample_rate));
}
inline double seconds_of(const Samples& sound) {
  return static_cast<double>(sound.size()) / sample_rate;
}

/// Reads a sound file of any kind that sox knows, as if it were played `speed` times as fast, and
/// so that much higher.
Samples read_wave(const fs::path& file, double speed);
/// Without the silence at either end.
Samples trimmed(const Samples& sound);
/// As loud as all speech in the course, or `decibels` louder. No peak clips.
Samples levelled(Samples sound, double decibels = 0);
std::string mp3_of(const Samples& sound);

}  // namespace tolva::content
