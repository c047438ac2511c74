// Words that appear as they are spoken: in bubbles, as a script, or marked in a reading.
#pragma once

#include "scene/scenery.hpp"

namespace tolva::scene {

/// One line of a recording, in the frames of the timeline that plays it.
struct Line {
  std::string speaker;
  std::string words;
  int cue = 1;  ///< The frame on which the recording starts.
  Span frames;
  /// The recording, where a statement starts it rather than the frames carrying it: what is timed
  /// by the line then keeps pace with the recording as it is heard.
  std::string recording;
};
using Lines = std::vector<Line>;
/// What the lines say, one after another, as one text.
std::string words_of(const Lines& lines);

struct Person {
  std::string name;
  Piece picture;
  bool child = false;  ///< Or else a grown-up, who stands taller beside a child.
};

Piece bubble(const Piece& content);

/// People on a backdrop, each with a bubble for the last thing they said. Beside a grown-up, a
/// child stands four fifths as tall. `props` stand to the left of, between and to the right of
/// the people; on a desk, only between them.
Piece dialogue(const std::vector<Person>& people, const Lines& lines, Backdrop kind, Pieces props);
/// One line under another beside the speaker's face. All stay, so that a class can act them.
Piece conversation(const Lines& lines, const std::function<Piece(const std::string&)>& face_of);
/// Every line at once, with the one being read marked.
Piece reading(const Lines& lines);
/// `line` as long as it stays marked: until the next line of its recording begins, so that the
/// mark stays through the pause in which the class says it after the voice.
Line held_to_next(const Lines& lines, const Line& line);
/// `content` with the reading mark behind it while `line` is spoken.
Piece marked(const Piece& content, const Line& line);
/// The same for a key or a number that the voice counts along, which the mark rings in a strong
/// colour over it, so that it is seen from the back of the room: a pale plate behind a key is
/// hidden by the key itself.
Piece marked_strongly(const Piece& content, const Line& line);

}  // namespace tolva::scene
