// What the exercises that go round by round have in common: names that count up, the clip that
// sends the exercise on, the key that says a round's number, and the praise at the end.
#pragma once

#include "toolkit/cell.hpp"

namespace tolva {

/// `name` counted on `by` times: `btn_23` becomes `btn_24`, and `listner` becomes `listner_2`.
std::string counted_on(std::string_view name, int by);

/// The cell of one round.
struct Round : Cell {
  int number;  ///< From 1.

  /// The board's name for round 1 under `key`, or else the `usual` one, counted on to this round.
  std::string counted(std::string_view key, std::string_view usual) const;
  /// The same, unless the cell has a name of its own.
  std::string name(std::string_view key, std::string_view usual) const;
  /// The frame on which the clip that moves the exercise on does so.
  int ends(int usual) const { return (*this)["ends"].whole(3, 9999, usual); }
};

/// The arrangement of `board`, with `read` making the slot of each cell that has a `round:`. Beside
/// it stands the number that it comes `after:`, and above it the cell's own arrangement.
/// Fails unless the rounds are numbered from 1, each once.
scene::Piece read_rounds(const Node& board, const Context& context,
                         const std::function<scene::Piece(const Round&, const Context&)>& read);

/// The round's `class:` of clip, which waits on frame 1 and on frame `ends` sends its parent to
/// `label`: to play on, or with `then_hold:` to stay there. With `stops:` it halts itself first.
Symbol sender(const Round& round, int ends_unless_told, const std::string& label);

/// The round's answer clip, which the cell's `answer:` may describe further.
Draft read_round_answer(const Round& round, std::string_view usual_name, const Context& context);

/// A key that is `button` only on `live`. From frame `wakes` until then it is a wrong key that
/// looks and feels just the same, so that neither colour nor pointer gives the right one away.
scene::Piece key_among_others(const std::string& button, const scene::Piece& face, int wakes,
                              Span live);

/// The key that says the number of the round on whose frame it stands.
scene::Piece listen_key(const Round& round, const std::string& name);
/// The listen keys beside `content`, over a row of dots that shows how far the pupil has come.
scene::Piece with_listen_keys(scene::Pieces keys, const scene::Piece& content);

/// "Well done!" in the footer, from `frame` on.
scene::Piece praise(int frame);

}  // namespace tolva
