#include "platform/sound_card.hpp"

#include <SDL.h>

namespace tolva {
namespace {

void feed(void* mixer, Uint8* block, int bytes) {
  static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(block), bytes / sizeof(float)});
}

/// Gives 0 if it fails. With no driver named, SDL picks one.
SDL_AudioDeviceID open_device(const char* driver, Mixer& mixer) {
  if (SDL_AudioInit(driver) != 0) return 0;
  const SDL_AudioSpec format{.freq = samples_per_second,
                             .format = AUDIO_F32SYS,
                             .channels = 1,
                             .samples = samples_per_block,
                             .callback = feed,
                             .userdata = &mixer};
  return SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
}

}  // namespace

SoundCard::SoundCard(Mixer& mixer) : device_(open_device(nullptr, mixer)) {
  // Something has to take the sound away, or recordings would pile up in the mixer.
  if (device_ == 0) device_ = open_device("dummy", mixer);
  SDL_PauseAudioDevice(device_, 0);
}

SoundCard::~SoundCard() {
  SDL_CloseAudioDevice(device_);
  SDL_AudioQuit();
}

}  // namespace tolva
