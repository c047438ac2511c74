// For playing a movie where there is nobody to hear it.
#pragma once

#include "timeline/folder.hpp"
#include "timeline/speaker.hpp"

namespace tolva {

/// Makes no sound. Given a folder, it misses the recordings that a real one would; without one,
/// as in a test of a movie that has no files, it finds every recording.
class MuteSpeaker : public Speaker {
 public:
  MuteSpeaker() = default;
  explicit MuteSpeaker(const Folder& folder) : folder_(&folder) {}

  std::optional<Channel> play(std::string_view path, double /*offset*/) override {
    return folder_ == nullptr || folder_->find(path) ? std::optional(Channel{}) : std::nullopt;
  }
  void stop(Channel /*channel*/) override {}
  void silence() override {}

 private:
  const Folder* folder_ = nullptr;
};

}  // namespace tolva
