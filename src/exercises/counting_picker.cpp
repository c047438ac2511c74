#include "exercises/counting_picker.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "toolkit/board.hpp"
#include "toolkit/plain_clips.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Verdict;

struct Tally {
  int left_to_find = 0;
};

/// The key stands on the gap that it leaves when it is picked; a right one's answer fills that gap.
/// Once the picker is finished, a wrong key that is still there turns plain, as a key does that
/// nothing can wake, so that the solved basket asks for no more picks; touched, it leaves its face
/// on a plain card, so that the solved task does not lose its pictures one by one.
Wired pick_key(const Cell& cell, const Context& context) {
  const Node answer = cell.own["answer"];
  const Piece face = context.content(cell.own);
  scene::Pieces stack{scene::vacancy()};
  if (!answer) stack.push_back(scene::while_finished(scene::key_to_come(face)));
  stack.push_back(answer ? read_key(cell, face)
                         : read_key(cell, face, scene::while_finished(scene::plate())));
  std::vector<Action> touch{act::start(answer ? name_in(answer) : scene::sad_clip),
                            act::hide(cell.button())};
  if (answer) {
    const Piece found = scene::layers({scene::ticked(face), scene::verdict_sound(Verdict::right)});
    stack.push_back(read_answer(answer, context, found));
    touch.emplace_back([when_done = read_statements(cell.board["when_done"], context)](Clip& self) {
      if (--self.memory<Tally>().left_to_find != 0) return scene::clear_wrong_marks(self);
      scene::finish_exercise(self);
      scene::start_own_praise(self);
      when_done(self);
    });
  }
  return {scene::layers(std::move(stack)),
          act::on_click(cell.button(), "pick", act::all(std::move(touch)))};
}

}  // namespace

Piece counting_picker(const Node& node, const Context& context) {
  Draft picker = read_draft(node, context);
  Tally tally;
  const Wired keys = read_keys(node, picker.context, [&](const Cell& cell, const Context& inside) {
    if (cell.own.has("answer")) ++tally.left_to_find;
    return pick_key(cell, inside);
  });
  const Action start_counting = [tally](Clip& self) { self.memory<Tally>() = tally; };
  // The praise is silent, since the last right pick has a sound of its own.
  const Piece feedback = scene::layers(
      {scene::feedback_clip({}, scene::sad_clip, Verdict::wrong), scene::own_praise()});
  return finish_board(
      std::move(picker), node,
      {scene::layers({keys.piece, feedback}), act::all({start_counting, keys.wire})});
}

}  // namespace tolva
