#include "playthrough/ear.hpp"

#include "timeline/geometry.hpp"

namespace tolva::playthrough {
namespace {

/// So little of a recording's end is only the last word dying away.
constexpr double unmissed_seconds = 0.1;
/// Less than a frame of two voices at once is the rounding of the frame that starts the second.
constexpr double unheard_overlap = 1.0 / frames_per_second;

}  // namespace

std::optional<Channel> Ear::play(std::string_view path, double offset) {
  const auto speech = lengths_(path);
  if (!speech) return std::nullopt;
  started_paths_.emplace_back(path);
  // Two voices at once: a class hears neither, and cannot say one after the other. A recording
  // may begin with a silence, to go on from where another ends.
  const double speaks = std::max(now_, now_ + speech->begins - offset);
  for (const Sound& sound : sounds_) {
    if (sound.ends - speaks > unheard_overlap) {
      overlaps_.push_back({sound.path, std::string(path), sound.ends - speaks});
    }
  }
  played_.push_back({Channel{started_ + 1}, {std::string(path), now_ - offset, std::nullopt}});
  sounds_.push_back({Channel{++started_}, std::string(path), now_ + speech->ends - offset});
  return sounds_.back().channel;
}

void Ear::stop(Channel channel) {
  mark_stopped(channel);
  const auto sound = std::ranges::find(sounds_, channel, &Sound::channel);
  if (sound == sounds_.end()) return;
  cut(*sound);
  sounds_.erase(sound);
}

void Ear::silence() {
  for (auto& [channel, sound] : played_) {
    if (!sound.stopped) sound.stopped = now_;
  }
  for (const Sound& sound : std::exchange(sounds_, {})) cut(sound);
}

void Ear::tick() {
  now_ += 1.0 / frames_per_second;
}

std::vector<Ear::Played> Ear::take_played() {
  std::vector<Played> played;
  for (auto& [channel, sound] : std::exchange(played_, {})) played.push_back(std::move(sound));
  return played;
}

void Ear::mark_stopped(Channel channel) {
  const auto sound = std::ranges::find(played_, channel, &std::pair<Channel, Played>::first);
  if (sound != played_.end() && !sound->second.stopped) sound->second.stopped = now_;
}

void Ear::cut(const Sound& sound) {
  if (sound.ends - now_ > unmissed_seconds) cuts_.push_back({sound.path, sound.ends - now_});
}

}  // namespace tolva::playthrough
