// How much of a movie has been shown. An exercise has been played to its end when every clip in it
// has been started, and all its words, pictures and buttons have been on the stage. Frames are not
// counted, since many are skipped by design.
#pragma once

#include <unordered_set>

#include "playthrough/identity.hpp"

namespace tolva::playthrough {

class Coverage {
 public:
  /// Takes note of how the movie stands now.
  void note(const Clip& movie) { note(movie, 0); }
  /// What stands on those frames of the main timeline and has yet to be shown, in words.
  std::vector<std::string> gaps(const Symbol& timeline, Span frames) const;

 private:
  void note(const Clip& clip, Key key);
  void find_gaps(const Placement& placement, Key holder, const std::string& holder_path,
                 std::vector<std::string>& gaps) const;

  std::unordered_set<Key> shown_;
  std::unordered_set<Key> started_;
};

}  // namespace tolva::playthrough
