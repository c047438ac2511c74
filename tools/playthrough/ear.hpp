// A speaker that makes no sound, but knows how long each recording is, and hears it cut short
// or spoken over.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "timeline/speaker.hpp"

namespace tolva::playthrough {

/// When a recording's speech begins and ends, in seconds from its start.
struct Speech {
  double begins = 0;
  double ends = 0;
};
/// The speech of a recording; nothing if there is no such recording.
using Lengths = std::function<std::optional<Speech>(std::string_view path)>;

class Ear : public Speaker {
 public:
  struct Cut {
    std::string path;
    double seconds_lost;
  };
  /// A recording that began while another was still speaking.
  struct Overlap {
    std::string first;
    std::string second;
    double seconds;
  };
  /// A recording that was started: when its first second would have been, and when it was
  /// stopped, if it was.
  struct Played {
    std::string path;
    double start;
    std::optional<double> stopped;
  };

  explicit Ear(Lengths lengths) : lengths_(std::move(lengths)) {}

  std::optional<Channel> play(std::string_view path, double offset) override;
  void stop(Channel channel) override;
  void silence() override;

  void tick();
  /// Stops minding what has been started so far.
  void forget() { sounds_.clear(); }
  std::uint64_t sounds_started() const { return started_; }
  /// The recordings that have been started since this was last asked.
  std::vector<std::string> take_started() { return std::exchange(started_paths_, {}); }
  std::vector<Cut> take_cuts() { return std::exchange(cuts_, {}); }
  std::vector<Overlap> take_overlaps() { return std::exchange(overlaps_, {}); }
  std::vector<Played> take_played();
  double now() const { return now_; }

 private:
  struct Sound {
    Channel channel;
    std::string path;
    double ends;
  };

  void cut(const Sound& sound);
  void mark_stopped(Channel channel);

  Lengths lengths_;
  double now_ = 0;
  std::uint64_t started_ = 0;
  std::vector<Sound> sounds_;
  std::vector<std::string> started_paths_;
  std::vector<Cut> cuts_;
  std::vector<Overlap> overlaps_;
  std::vector<std::pair<Channel, Played>> played_;
};

}  // namespace tolva::playthrough
