// What each recording says and who says it, as read from course/recordings/.
#pragma once

#include <optional>

#include "content/music.hpp"
#include "content/report.hpp"
#include "content/voice.hpp"

namespace tolva::content {

struct Line {
  std::string speaker;
  std::string caption;
  Utterance utterance;
  double pause = 0;          ///< Extra silence before it, in seconds.
  std::optional<double> at;  ///< The second at which it has to begin.
  Place place;
};

/// Lines, a tune, or a sound file of an installed package.
struct Script {
  std::string name;
  Place place;
  std::vector<Line> lines;
  double last_pause = 0;
  std::optional<Tune> tune;
  /// A real recording, such as an animal's call, taken in as it is: no voice could make it.
  std::optional<fs::path> sound_file;
  /// Its lines cannot be read, so the recording made from them before is kept until they are
  /// mended.
  bool unreadable = false;
};

/// Every sound script of the folder; the others are reported.
std::vector<Script> read_scripts(const fs::path& folder, Report& report);

}  // namespace tolva::content
