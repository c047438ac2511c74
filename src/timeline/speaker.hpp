// All that the engine asks of a sound card.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolva {

/// One playing of one recording.
enum class Channel : std::uint64_t {};

class Speaker {
 public:
  virtual ~Speaker() = default;

  /// Starts a recording such as "snd/one.mp3", `offset` seconds in, over whatever is playing.
  /// Gives nothing if there is no such recording.
  virtual std::optional<Channel> play(std::string_view path, double offset) = 0;
  /// Does nothing if that sound has ended.
  virtual void stop(Channel channel) = 0;
  virtual void silence() = 0;
};

}  // namespace tolva
