#include "exercises/kinds.hpp"

#include "exercises/chooser.hpp"
#include "exercises/picture_reveal_board.hpp"
#include "exercises/reveal_board.hpp"
#include "exercises/true_false_card.hpp"
#include "exercises/right_wrong_choice.hpp"
#include "exercises/staged_quiz.hpp"

namespace tolva {

Kinds exercise_kinds() {
  return {
      {"chooser", chooser},
      {"picture reveal board", picture_reveal_board},
      {"reveal board", reveal_board},
      {"true/false card", true_false_card},
      {"right/wrong choice", right_wrong_choice},
      {"staged quiz", staged_quiz},
  };
}

}  // namespace tolva
