#include "platform/sound_card.hpp"

#include <SDL.h>

namespace tolva {
namespace {

void feed(void* data, Uint8* block, int bytes) {
  // While the mixer waits, the device runs dry, which it takes as silence.
  auto& mixer = *static_cast<Mixer*>(data);
  mixer.wait_while_idle();
  mixer.mix({reinterpret_cast<float*>(block), bytes / sizeof(float)});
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

SoundCard::SoundCard(Mixer& mixer) : mixer_(mixer), device_(open_device(nullptr, mixer)) {
  // Something has to take the sound away, or recordings would pile up in the mixer.
  if (device_ == 0) device_ = open_device("dummy", mixer);
  SDL_PauseAudioDevice(device_, 0);
}

SoundCard::~SoundCard() {
  // Closing waits for the device's thread, which may be waiting in the mixer.
  mixer_.let_go();
  SDL_CloseAudioDevice(device_);
  SDL_AudioQuit();
}

}  // namespace tolva
