// The words of a word board as its file gives them, letter by letter: each with its key, its
// recording, its picture and the frames of its card.
#pragma once

#include <string>
#include <vector>

#include "movie/context.hpp"

namespace tolva::word_wall {

/// A word with its key, or else the letter that heads the words after it.
struct Brick {
  std::string text;
  std::string button;
  std::string recording;
  std::string picture;  ///< Only where there is a true one.
  Span card;            ///< The frames of the card clip that show this word large.

  bool is_letter() const { return button.empty(); }
};

/// The letters, each followed by its words. The keys are numbered from `first:` on, passing over
/// `skips:`, `idle:` and the keys that the file names itself.
std::vector<Brick> read_bricks(const Node& board, const Context& context);

}  // namespace tolva::word_wall
