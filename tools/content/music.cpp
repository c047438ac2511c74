/*
 * Turns the notes of a YAML node into sound samples. read_tune() gives each note its start in
 * seconds, counting from 0 anew for each part, so the parts sound together. play() adds the wave
 * of each note into one buffer and levels the sum at the end, so the notes may come in any order.
 */
#include "content/music.hpp"

#include <numbers>
#include <regex>
#include <sstream>

namespace tolva::content {
namespace {

double hertz_of(char letter, bool sharp, int octave) {
  // The place in the string is the number of semitones above C, with blanks for the black keys. A
  // stands at 9, so A4 gives 440 Hz, and C4 gives 440 * 2^(-9/12), about 261.6.
  const auto semitone = static_cast<int>(std::string_view("C D EF G A B").find(letter));
  return 440 * std::exp2(octave - 4 + (semitone + (sharp ? 1 : 0) - 9) / 12.0);
}

void read_part(const Node& part, double beat, std::vector<Note>& notes) {
  Note note{.ring = part["ring"].number(0.01, 10),
            .brightness = part["brightness"].number(0, 1),
            .volume = part["volume"].number(0, 1)};
  static const std::regex pitch("([A-G])(#?)([1-7])");
  std::istringstream words(part["notes"].text());
  for (std::string word; words >> word;) {
    if (word == "|") continue;
    if (std::smatch name; std::regex_match(word, name, pitch)) {
      note.hertz = hertz_of(word[0], name.length(2) > 0, std::stoi(name[3]));
      notes.push_back(note);
    } else if (word != ".") {
      part["notes"].fail("\"" + word + "\" is not a note");
    }
    // A rest takes a beat as a note does, but a bar line skips this: at a beat of 0.5, the E4 of
    // "C4 . | E4" starts at 1.0.
    note.start += beat;
  }
}

/// Something struck: a quick rise, then overtones that die away sooner than the note itself.
double sound_of(const Note& note, double time) {
  constexpr double rise = 0.006;
  // The second factor brings the note to zero at its end, where the first alone would break off at
  // e^-4, about 0.018. `time` must not pass `ring`, or the square root below gets a negative
  // number.
  const double fading = std::exp(-4 * time / note.ring) * (1 - time / note.ring);
  double sum = 0;
  double strength = 1;
  for (int overtone = 1; overtone <= 4; ++overtone) {
    sum += strength * std::sin(2 * std::numbers::pi * note.hertz * overtone * time);
    // Multiplied anew for each overtone, so the higher ones are weaker and fade faster. At
    // brightness 0 only the pure tone is left.
    strength *= 0.6 * note.brightness * std::sqrt(fading);
  }
  return note.volume * std::min(time / rise, 1.0) * fading * sum;
}

}  // namespace

Tune read_tune(const Node& node) {
  if (!node["parts"].is_list()) node["parts"].fail("expected a list of parts");
  Tune tune{.decibels = node["decibels"].number(-40, 0)};
  for (const Node& part : node["parts"].items()) {
    read_part(part, node["beat"].number(0.01, 2), tune.notes);
  }
  if (tune.notes.empty()) node.fail("the tune has no notes");
  return tune;
}

Samples play(const Tune& tune) {
  Samples sound;
  for (const Note& note : tune.notes) {
    const std::size_t start = samples_in(note.start);
    const std::size_t length = samples_in(note.ring);
    // Never shrinks, since a short note may end before a long one already mixed in. New samples
    // are zero, ready to be added to.
    sound.resize(std::max(sound.size(), start + length));
    for (std::size_t i = 0; i < length; ++i) {
      sound[start + i] += static_cast<float>(sound_of(note, static_cast<double>(i) / sample_rate));
    }
  }
  return levelled(std::move(sound), tune.decibels);
}

}  // namespace tolva::content
