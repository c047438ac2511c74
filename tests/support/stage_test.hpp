// A stage without a window, and a diary of what is done and heard on it.
#pragma once

#include <gmock/gmock.h>

#include <cmath>

#include "support/symbols.hpp"
#include "timeline/stage.hpp"

namespace tolva::testing {

using Lines = std::vector<std::string>;

/// Writes "play 1 a.mp3 at 0", "stop 1" and "silence", with offsets in frames. It has every
/// recording but "missing.mp3".
class WritingSpeaker : public Speaker {
 public:
  explicit WritingSpeaker(Lines& diary) : diary_(diary) {}

  std::optional<Channel> play(std::string_view path, double offset) override {
    if (path == "missing.mp3") return std::nullopt;
    diary_.push_back("play " + std::to_string(++channels_) + " " + std::string(path) + " at " +
                     std::to_string(std::lround(offset * frames_per_second)));
    return Channel{channels_};
  }
  void stop(Channel channel) override {
    diary_.push_back("stop " + std::to_string(static_cast<std::uint64_t>(channel)));
  }
  void silence() override { diary_.emplace_back("silence"); }

 private:
  Lines& diary_;
  std::uint64_t channels_ = 0;
};

class StageTest : public ::testing::Test {
 protected:
  Clip& show(Symbol movie) {
    stage.perform([&] { stage.top().adopt(place(std::move(movie))); });
    return *stage.top().children().back();
  }
  void tick(int times = 1) {
    while (times-- > 0) stage.tick();
  }
  void click(Point at) {
    stage.press(at);
    stage.release(at);
  }
  void perform(Clip& clip, const Action& action) {
    stage.perform([&] { action(clip); });
  }

  /// An action, or a handler, that writes a line in the diary.
  auto write(const std::string& line) {
    return [this, line](auto&...) { diary_.push_back(line); };
  }
  /// What has been written since the last call, failures too.
  Lines diary() { return std::exchange(diary_, {}); }

 private:
  Lines diary_;
  WritingSpeaker speaker_{diary_};

 protected:
  std::map<std::string, Symbol> movies;
  Stage stage{speaker_,
              [this](const std::string& path) {
                if (!movies.contains(path)) throw std::runtime_error("no " + path);
                return std::make_shared<const Symbol>(movies.at(path));
              },
              [this](const Event& event) {
                if (event.kind == Event::Kind::failed) diary_.push_back("failed: " + event.detail);
              }};
};

}  // namespace tolva::testing
