// Decodes whatever the fuzzer makes up as an MP3 file, from its beginning and from a second in.
#include <array>
#include <vector>

#include "platform/recording.hpp"

namespace {

/// A minute of sound at most, which is enough to reach every frame of a short file.
constexpr std::size_t most_samples = 60 * tolva::samples_per_second;

void listen(const std::shared_ptr<const std::string>& mp3, double offset) {
  const auto recording = tolva::Recording::open(mp3, offset);
  if (!recording) return;
  std::array<float, 1024> samples{};
  for (std::size_t heard = 0; heard < most_samples;) {
    const std::size_t count = recording->read(samples);
    if (count == 0) break;
    heard += count;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto mp3 = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
  listen(mp3, 0);
  listen(mp3, 1);
  return 0;
}
