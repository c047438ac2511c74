#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolva {
namespace {

/// A sound that is stopped dies away over 5 ms, since a sudden end is heard as a click.
constexpr std::size_t fade_length = samples_per_second / 200;

// Sound passes unchanged up to the knee, and above it is turned down so as to stay under the
// ceiling.
constexpr float knee = 0.8F;
constexpr float ceiling = 0.98F;
/// How much of a peak is remembered from one sample to the next: it lasts about a fifth of a
/// second.
constexpr float peak_memory = 1 - 5.F / samples_per_second;
/// A tenth of a second of silence is more than any device holds, so that when the mixer waits and
/// the device runs dry, the last it plays, or even repeats, is silence.
constexpr std::size_t silence_before_waiting = samples_per_second / 10;

}  // namespace

std::shared_ptr<const std::string> Mixer::bytes_of(std::string_view path) {
  std::erase_if(files_, [](const auto& file) { return file.second.expired(); });
  auto& shared = files_[lower_case(path)];
  auto bytes = shared.lock();
  if (bytes) return bytes;
  if (auto file = folder_.read(path)) bytes = std::make_shared<const std::string>(std::move(*file));
  shared = bytes;
  return bytes;
}

void Mixer::give_order(const std::function<void(Orders&)>& change) {
  {
    const std::scoped_lock lock(mutex_);
    change(orders_);
  }
  has_news_.notify_one();
}

std::optional<Channel> Mixer::play(std::string_view path, double offset) {
  auto bytes = bytes_of(path);
  auto recording = bytes ? Recording::open(std::move(bytes), offset) : nullptr;
  if (!recording) return std::nullopt;
  const Channel channel{++last_channel_};
  give_order([&](Orders& orders) { orders.start.push_back({channel, std::move(recording)}); });
  return channel;
}

void Mixer::stop(Channel channel) {
  give_order([&](Orders& orders) {
    const auto is_it = [&](const Voice& voice) { return voice.channel == channel; };
    if (std::erase_if(orders.start, is_it) == 0) orders.stop.push_back(channel);
  });
}

void Mixer::silence() {
  give_order([](Orders& orders) { orders = {.silence = true}; });
}

void Mixer::wait_while_idle() {
  if (silent_samples_ < silence_before_waiting) return;
  std::unique_lock lock(mutex_);
  has_news_.wait(lock, [&] { return is_let_go_ || !orders_.is_empty(); });
}

void Mixer::let_go() {
  {
    const std::scoped_lock lock(mutex_);
    is_let_go_ = true;
  }
  has_news_.notify_one();
}

void Mixer::take_orders() {
  std::unique_lock lock(mutex_);
  Orders orders = std::exchange(orders_, {});
  lock.unlock();
  for (Voice& voice : voices_) {
    voice.is_stopping = orders.silence || std::ranges::count(orders.stop, voice.channel) > 0;
  }
  std::ranges::move(orders.start, std::back_inserter(voices_));
}

/// Takes the recording away from a voice that has no more to give.
void Mixer::add(Voice& voice, std::span<float> samples) {
  solo_.resize(voice.is_stopping ? std::min(samples.size(), fade_length) : samples.size());
  const std::size_t count = voice.recording->read(solo_);
  const float fade = voice.is_stopping ? 1.F / solo_.size() : 0;
  for (std::size_t i = 0; i < count; ++i) samples[i] += solo_[i] * (1 - fade * i);
  if (voice.is_stopping || count < samples.size()) voice.recording.reset();
}

void Mixer::limit(std::span<float> samples) {
  constexpr float room = ceiling - knee;
  for (float& sample : samples) {
    peak_ = std::max({std::abs(sample), peak_ * peak_memory, knee});
    if (peak_ > knee) sample *= (knee + room * std::tanh((peak_ - knee) / room)) / peak_;
  }
}

void Mixer::mix(std::span<float> samples) {
  take_orders();
  std::ranges::fill(samples, 0.F);
  if (voices_.empty()) {
    peak_ = 0;
    silent_samples_ += samples.size();
    return;
  }
  silent_samples_ = 0;
  for (Voice& voice : voices_) add(voice, samples);
  std::erase_if(voices_, [](const Voice& voice) { return !voice.recording; });
  limit(samples);
}

}  // namespace tolva
