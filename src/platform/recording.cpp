/*
 * Turns the bytes of an MP3 file into samples at the mixer's rate, decoding a frame only when the
 * last one is used up. `open` sets up a Decoder, and `read` then takes the file's own samples from
 * it one by one, blending neighbours in a straight line to change the rate. Beneath that,
 * libmpg123 gets its bytes by calling back into the Decoder, which therefore has to stay at one
 * address.
 */
#include "platform/recording.hpp"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/handle.hpp"

namespace tolva {

/// It reads from memory, so that the sound card never waits for a disk and no file stays open.
class Recording::Decoder {
 public:
  explicit Decoder(std::shared_ptr<const std::string> mp3) : mp3_(std::move(mp3)) {}

  bool start(double offset) {
    constexpr double longest_offset = 24 * 60 * 60;
    mpg123_handle* handle = handle_.get();
    const bool opened =
        handle != nullptr &&
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_MONO_MIX, 0) == MPG123_OK &&
        mpg123_format_none(handle) == MPG123_OK &&
        mpg123_format2(handle, 0, MPG123_MONO, MPG123_ENC_SIGNED_16) == MPG123_OK &&
        mpg123_replace_reader_handle(handle, read, seek, nullptr) == MPG123_OK &&
        mpg123_open_handle(handle, this) == MPG123_OK && learn_rate();
    // This has to follow `learn_rate`, as the seek counts in the file's own samples: 2 seconds in
    // at 48000 Hz is sample 96000. After a failed seek the recording still opens, but has nothing
    // to play.
    if (opened && offset > 0) {
      const off_t sample = std::min(offset, longest_offset) * rate_;
      has_ended_ = mpg123_seek(handle, sample, SEEK_SET) < 0;
    }
    return opened;
  }

  long rate() const { return rate_; }

  std::optional<float> next() {
    while (frame_.empty() && !has_ended_) decode_frame();
    if (frame_.empty()) return std::nullopt;
    const float sample = frame_.front() / 32768.F;
    frame_ = frame_.subspan(1);
    return sample;
  }

 private:
  bool learn_rate() {
    return mpg123_getformat(handle_.get(), &rate_, nullptr, nullptr) == MPG123_OK && rate_ > 0;
  }

  void decode_frame() {
    unsigned char* audio = nullptr;
    std::size_t bytes = 0;
    const int result = mpg123_decode_frame(handle_.get(), nullptr, &audio, &bytes);
    if (result == MPG123_OK) {
      // The samples stay in libmpg123's own buffer, which the next decode may overwrite, so `next`
      // decodes only once this is empty.
      frame_ = {reinterpret_cast<const std::int16_t*>(audio), bytes / sizeof(std::int16_t)};
    } else {
      // A new format comes without audio: the rate is learned again and the loop in `next` goes
      // on. Any other result, the end of the file included, is final.
      has_ended_ = result != MPG123_NEW_FORMAT || !learn_rate();
    }
  }

  static mpg123_ssize_t read(void* decoder, void* to, std::size_t wanted) {
    auto& self = *static_cast<Decoder*>(decoder);
    const std::size_t count = self.mp3_->copy(static_cast<char*>(to), wanted, self.place_);
    self.place_ += count;
    return count;
  }

  static off_t seek(void* decoder, off_t by, int from) {
    auto& self = *static_cast<Decoder*>(decoder);
    const off_t size = std::ssize(*self.mp3_);
    const off_t to = by + (from == SEEK_SET ? 0 : from == SEEK_CUR ? self.place_ : size);
    if (to < 0) return -1;
    return self.place_ = std::min(to, size);
  }

  std::shared_ptr<const std::string> mp3_;
  off_t place_ = 0;
  Handle<mpg123_handle, mpg123_delete> handle_{mpg123_new(nullptr, nullptr)};
  long rate_ = 0;
  std::span<const std::int16_t> frame_;  // What is left of the last frame decoded.
  bool has_ended_ = false;
};

std::unique_ptr<Recording> Recording::open(std::shared_ptr<const std::string> mp3, double offset) {
  auto decoder = std::make_unique<Decoder>(std::move(mp3));
  if (!decoder->start(offset)) return nullptr;
  return std::unique_ptr<Recording>(new Recording(std::move(decoder)));
}

Recording::Recording(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}

Recording::~Recording() = default;

std::size_t Recording::read(std::span<float> samples) {
  for (std::size_t count = 0; count < samples.size(); ++count) {
    // As `between_` begins at 2, two samples are taken before the first output. At 22050 Hz it
    // then grows by 0.5 each time, so samples 0 and 10 give 0, 5, 10.
    while (between_ >= 1) {
      const auto next = decoder_->next();
      if (!next) return count;
      earlier_ = later_;
      later_ = *next;
      between_ -= 1;
    }
    samples[count] = earlier_ + (later_ - earlier_) * between_;
    between_ += static_cast<double>(decoder_->rate()) / samples_per_second;
  }
  return samples.size();
}

}  // namespace tolva
