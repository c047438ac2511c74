// Adds up all the recordings that are playing. It knows no sound card: one calls `mix`, on a
// thread of its own. The two threads share only a list of orders, so neither holds the other up.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/recording.hpp"
#include "timeline/folder.hpp"
#include "timeline/speaker.hpp"

namespace tolva {

class Mixer : public Speaker {
 public:
  explicit Mixer(const Folder& folder) : folder_(folder) {}

  std::optional<Channel> play(std::string_view path, double offset) override;
  void stop(Channel channel) override;
  void silence() override;

  /// Fills `samples` with the next stretch of sound, which always lies between -1 and 1.
  void mix(std::span<float> samples);

  /// For the sound card's thread, before it mixes: once there has been nothing to play for long
  /// enough that a device has only silence left to give, waits until there is an order, or until
  /// `let_go`. A still slide then costs that thread nothing.
  void wait_while_idle();
  /// From now on nothing waits, so that the sound card's thread can be ended.
  void let_go();

 private:
  struct Voice {
    Channel channel;
    std::unique_ptr<Recording> recording;
    bool is_stopping = false;
  };
  struct Orders {
    std::vector<Voice> start;
    std::vector<Channel> stop;
    bool silence = false;

    bool is_empty() const { return start.empty() && stop.empty() && !silence; }
  };

  std::shared_ptr<const std::string> bytes_of(std::string_view path);
  /// Changes the orders, and wakes the sound card's thread if it waits.
  void give_order(const std::function<void(Orders&)>& change);
  void take_orders();
  void add(Voice& voice, std::span<float> samples);
  void limit(std::span<float> samples);

  // The course's thread.
  const Folder& folder_;
  std::map<std::string, std::weak_ptr<const std::string>> files_;  // Shared by their voices.
  std::uint64_t last_channel_ = 0;

  std::mutex mutex_;
  std::condition_variable has_news_;  // An order, or `let_go`.
  Orders orders_;
  bool is_let_go_ = false;

  // The sound card's thread.
  std::vector<Voice> voices_;
  std::vector<float> solo_;
  float peak_ = 0;
  std::size_t silent_samples_ = 0;  // Mixed since the last voice ended.
};

}  // namespace tolva
