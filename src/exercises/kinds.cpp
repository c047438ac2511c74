/*
 * Ties the name of each kind of exercise to the function that builds it, so that a kind can be
 * picked by text instead of by a call in code. The builders share one form, as drag_board shows:
 * they take a node and a context and return a piece.
 */
#include "exercises/kinds.hpp"

#include "exercises/before_after_card.hpp"
#include "exercises/boat_clip.hpp"
#include "exercises/chained_reveal_board.hpp"
#include "exercises/chooser.hpp"
#include "exercises/counting_picker.hpp"
#include "exercises/demo_button.hpp"
#include "exercises/dot_chain.hpp"
#include "exercises/drag/kind.hpp"
#include "exercises/exclusive_reveal_board.hpp"
#include "exercises/exclusive_toggle_panel.hpp"
#include "exercises/letter_pickers.hpp"
#include "exercises/listening_quiz.hpp"
#include "exercises/month_picker.hpp"
#include "exercises/number_game.hpp"
#include "exercises/picture_reveal_board.hpp"
#include "exercises/question_card.hpp"
#include "exercises/question_clip.hpp"
#include "exercises/reveal_board.hpp"
#include "exercises/right_wrong_choice.hpp"
#include "exercises/staged_quiz.hpp"
#include "exercises/step_chain.hpp"
#include "exercises/teen_ty_board.hpp"
#include "exercises/tracing_pad.hpp"
#include "exercises/true_false_card.hpp"
#include "exercises/true_false_quiz.hpp"
#include "exercises/video.hpp"
#include "exercises/word_board/kind.hpp"

namespace tolva {

// Makes a new table on each call. The names are matched as text, so their spaces, hyphens and
// slashes count: it is "right/wrong choice", though the function is right_wrong_choice. A new kind
// needs its include above and an entry here, which are kept in alphabetical order. The exclusive
// toggle panel is entered by its reading function, because exclusive_toggle_panel itself takes
// finished pieces, not a node.
Kinds exercise_kinds() {
  return {
      {"before-after card", before_after_card},
      {"boat", boat_clip},
      {"chained reveal board", chained_reveal_board},
      {"chooser", chooser},
      {"counting picker", counting_picker},
      {"demo button", demo_button},
      {"dot chain", dot_chain},
      {"drag board", drag_board},
      {"exclusive reveal board", exclusive_reveal_board},
      {"exclusive toggle panel", read_exclusive_toggle_panel},
      {"letter page picker", letter_page_picker},
      {"letter writing picker", letter_writing_picker},
      {"listening quiz", listening_quiz},
      {"month picker", month_picker},
      {"number game", number_game},
      {"picture reveal board", picture_reveal_board},
      {"question card", question_card},
      {"question clip", question_clip},
      {"reveal board", reveal_board},
      {"right/wrong choice", right_wrong_choice},
      {"staged quiz", staged_quiz},
      {"step chain", step_chain},
      {"teen/ty board", teen_ty_board},
      {"tracing pad", tracing_pad},
      {"true/false card", true_false_card},
      {"true/false quiz", true_false_quiz},
      {"video", video},
      {"word board", word_board},
  };
}

}  // namespace tolva
