// One question with one right key among wrong ones. The pupil may try as often as they like: each
// touch is answered, and nothing is counted or locked.
#pragma once

#include "toolkit/board.hpp"

namespace tolva {

/// What a quiz adds to a question of its own.
struct Staging {
  std::optional<Node> quiz;    ///< Has the settings that all its questions share.
  std::optional<Node> answer;  ///< The right key's answer clip.
  Action when_right;           ///< The last step of a right touch.
  std::optional<int> closes;   ///< After this frame the keys are gone, and the answer is shown.
  bool last = true;            ///< Whether its right answer finishes the exercise.
};

struct Question {
  Wired keys;
  /// Makes the clips that the keys start and do not hold. Place it after them.
  scene::Piece feedback;
  /// The ways, from the question, to the clips that a touch starts: a tick, an answer, a banner.
  std::vector<std::string> answers;
};

/// Reads `right:`, `wrong:` and the arrangement that holds the keys.
Question read_question(const Node& node, const Context& context, const Staging& staging = {});

scene::Piece right_wrong_choice(const Node& node, const Context& context);

}  // namespace tolva
