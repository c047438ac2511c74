// What the exercises that go round by round have in common: names that count up, the clip that
// sends the exercise on, the key that says a round's number, and the praise at the end.
#pragma once

#include "player/sound_button.hpp"

namespace tolva {

/// `name` counted on `by` times: `btn_23` becomes `btn_24`, and `listner` becomes `listner_2`.
std::string counted_on(std::string_view name, int by);

/// One round's part of a movie file, together with the kind that it belongs to.
struct Round {
  Node cell;
  Node board;
  int number;  ///< From 1.

  Node operator[](std::string_view key) const { return setting(cell, board, key); }
  /// The cell's own name under `key`; or else that of round 1, which the board may give, counted
  /// on.
  std::string name(std::string_view key, std::string_view usual) const;
};

/// The round of a cell that gives its number under `key`.
Round read_round(const Node& cell, const Node& board, std::string_view key);
/// Fails unless the rounds are numbered from 1, each once.
void check_numbering(std::vector<int> numbers, const Node& board);

/// The round's `class:` of clip, which waits on frame 1 and on frame `ends` sends its parent to
/// `label`: to play on, or with `then_hold:` to stay there. With `stops:` it halts itself first.
Symbol sender(const Round& round, int ends, const std::string& label);

/// The round's answer clip, which the cell's `answer:` may describe further.
Draft read_round_answer(const Round& round, std::string_view usual_name, const Context& context);

/// A key that is `button` only on `live`. From frame `wakes` until then it is a wrong key that looks
/// and feels just the same, so that neither colour nor pointer tells the pupil which key is wanted.
scene::Piece key_among_others(std::string button, const scene::Piece& face, int wakes, Span live);

/// `slot` with the cell's question: the number that it comes `after:`, or what stands above it.
scene::Piece with_question(scene::Piece slot, const Node& cell, const Context& context);

/// The key that says the number of the round on whose frame it stands.
scene::Piece listen_key(const Round& round, std::string name);
/// The listen keys beside `content`, over a row of dots that shows how far the pupil has come.
scene::Piece with_listen_keys(scene::Pieces keys, scene::Piece content);

/// "Well done!" in the footer, from `frame` on.
scene::Piece praise(int frame);

}  // namespace tolva
