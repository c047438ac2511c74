// An MP3 file being decoded as it is heard: one channel at the mixer's rate, whatever the file has.
#pragma once

#include <memory>
#include <span>
#include <string>

namespace tolva {

inline constexpr int samples_per_second = 44100;

class Recording {
 public:
  /// Makes ready to play from `offset` seconds in. Gives null if the bytes are not an MP3 file.
  static std::unique_ptr<Recording> open(std::shared_ptr<const std::string> mp3, double offset);
  ~Recording();

  /// Fills `samples`, or as many of them as there are left, and tells how many that was.
  std::size_t read(std::span<float> samples);

 private:
  class Decoder;
  explicit Recording(std::unique_ptr<Decoder> decoder);

  std::unique_ptr<Decoder> decoder_;
  // The next sample lies `between_` of the way from one of the file's own samples to the next.
  float earlier_ = 0;
  float later_ = 0;
  double between_ = 2;
};

}  // namespace tolva
