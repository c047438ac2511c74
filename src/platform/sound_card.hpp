// Lets a mixer be heard for as long as this lives. With no sound card, the sound runs out unheard.
// With nothing to play, the device's thread sleeps until there is.
#pragma once

#include <cstdint>

#include "platform/mixer.hpp"

namespace tolva {

/// 12 ms: short enough for a click to be answered at once, long enough for an old laptop.
inline constexpr int samples_per_block = 512;

class SoundCard {
 public:
  explicit SoundCard(Mixer& mixer);
  SoundCard(const SoundCard&) = delete;
  SoundCard& operator=(const SoundCard&) = delete;
  ~SoundCard();

 private:
  Mixer& mixer_;
  std::uint32_t device_;
};

}  // namespace tolva
