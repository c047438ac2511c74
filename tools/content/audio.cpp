#include "content/audio.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "content/process.hpp"

namespace tolva::content {
namespace {

constexpr std::size_t moment = sample_rate / 100;
constexpr double speech_decibels = -19;

double power_ratio(double decibels) {
  return std::pow(10, decibels / 10);
}

/// The mean square of each moment.
std::vector<double> powers_of(const Samples& sound) {
  std::vector<double> powers(sound.size() / moment + 1);
  for (std::size_t i = 0; i < sound.size(); ++i) powers[i / moment] += sound[i] * sound[i] / moment;
  return powers;
}

/// Rounds off the rare peak, leaving the encoder some room.
float limited(double sample) {
  constexpr double knee = 0.6;
  constexpr double room = 0.25;
  const double excess = std::abs(sample) - knee;
  if (excess > 0) sample = std::copysign(knee + room * std::tanh(excess / room), sample);
  return static_cast<float>(sample);
}

}  // namespace

Samples read_wave(const fs::path& file, double speed) {
  const fs::path raw = file.string() + ".f32";
  run({"sox", file, "-c", "1", raw, "gain", "-6", "speed", std::to_string(speed), "rate",
       std::to_string(sample_rate), "highpass", "70"});
  const std::string bytes = read_file(raw);
  Samples sound(bytes.size() / sizeof(float));
  std::memcpy(sound.data(), bytes.data(), sound.size() * sizeof(float));
  return sound;
}

Samples trimmed(const Samples& sound) {
  const auto powers = powers_of(sound);
  // Low enough to keep the breath of an "f" or a "th".
  const double floor = std::ranges::max(powers) * power_ratio(-42);
  const auto is_heard = [&](double power) { return power > floor; };
  const auto first = std::ranges::find_if(powers, is_heard) - powers.begin();
  const auto last = powers.rend() - std::find_if(powers.rbegin(), powers.rend(), is_heard);
  if (first >= last) return {};

  constexpr std::ptrdiff_t step = moment;
  Samples kept(sound.begin() + std::max<std::ptrdiff_t>(first - 3, 0) * step,
               sound.begin() + std::min((last + 4) * step, std::ssize(sound)));
  for (std::size_t i = 0; i < std::min(moment, kept.size()); ++i) {
    const float fade = static_cast<float>(i) / moment;
    kept[i] *= fade;
    kept[kept.size() - 1 - i] *= fade;
  }
  return kept;
}

Samples levelled(Samples sound, double decibels) {
  auto powers = powers_of(sound);
  // Pauses do not make a sentence sound any softer, so they do not count.
  const double floor = std::ranges::max(powers) * power_ratio(-25);
  std::erase_if(powers, [&](double power) { return power <= floor; });
  if (powers.empty()) return sound;
  const double power = std::reduce(powers.begin(), powers.end()) / std::ssize(powers);
  const double gain = std::sqrt(power_ratio(speech_decibels + decibels) / power);
  for (float& sample : sound) sample = limited(sample * gain);
  return sound;
}

std::string mp3_of(const Samples& sound) {
  std::string bytes;
  for (const float sample : sound) {
    const auto value = static_cast<std::int16_t>(std::clamp(sample, -1.0F, 1.0F) * INT16_MAX);
    bytes += static_cast<char>(value & 0xff);
    bytes += static_cast<char>(value >> 8);
  }
  const Scratch scratch;
  write_file(scratch / "sound.raw", bytes);
  // A constant bit rate lets the player start part of the way in without reading up to there.
  run({"lame", "--quiet", "-r", "-s", "44.1", "--little-endian", "-m", "m", "-b", "64",
       "--resample", "44.1", "--noreplaygain", scratch / "sound.raw", scratch / "sound.mp3"});
  return read_file(scratch / "sound.mp3");
}

}  // namespace tolva::content
