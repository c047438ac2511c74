// Time to say it after the voice: where a slide asks the class to say or repeat what it hears,
// each model line is followed by a silence in which a class can say it again.
#pragma once

#include "playthrough/said.hpp"

namespace tolva::playthrough {

/// What was heard while a slide was watched, from a touch or its arrival until it rested or left.
struct Listening {
  std::vector<Ear::Played> played;
  std::optional<double> left_at;  ///< When the slide went on by itself, if it did.
  bool follows_touch = false;
};

/// What a slide's words ask the class to say after the voice.
struct Repeating {
  /// Those of its texts that ask it, such as "Listen and say." or "Say it after me."; none where
  /// the class speaks with the voice, before it or for itself.
  std::vector<std::string> instructions;
  /// "Touch each word, listen and say it." asks it only of what a touch plays.
  std::optional<bool> after_touches_only;
  /// "Then say it after him." asks it only of the last line, the answer to a question.
  std::optional<bool> last_line_only;
};
Repeating repeating_asked_by(const std::vector<std::string>& texts);

/// In words, such as `snd/x.mp3 leaves 0.5 s to say "Sure, Grandma." after the voice, which
/// needs 1.5 s`.
std::vector<std::string> repeat_faults(const Said& said, const std::vector<Listening>& heard,
                                       const Lines& lines);

}  // namespace tolva::playthrough
