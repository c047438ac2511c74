#include "exercises/chained_reveal_board.hpp"

#include "exercises/rounds.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int usual_link_ends = 12;
constexpr auto usual_link_answer = "num_23";

struct Link {
  bool first;
  bool at_once;  ///< The touch itself opens the next link, not the end of its answer.
  std::string button;
  std::string answer;
  std::string marker;  ///< What a touch hides: the hint, or with `at_once` the cover.
  int hint_waits;      ///< Frames from the opening of the key to the hand, for the class to count.
};

Link read_link(const Round& round) {
  const bool at_once = round.board["at_once"].flag(false);
  // A link finds the next one by counting on, so no cell may rename its button or its marker.
  return {round.number == 1,
          at_once,
          round.counted("button", "btn_23"),
          round.name("answer", usual_link_answer),
          at_once ? round.counted("cover", "cover_1") : round.counted("hint", "blink_1"),
          round["hint_waits"].whole(0, frames_per_second * 60, 0)};
}

void open_next(Clip& board, const Link& link) {
  board.child(link.button).hide();
  Clip* next = board.find(counted_on(link.button, 1));
  if (next == nullptr) return;
  next->show();
  if (!link.at_once) board.child(counted_on(link.marker, 1)).jump_and_play(2);
}

Action wiring(const Link& link, const Voice& voice) {
  std::vector<Action> touch{act::start(link.answer), act::hide(link.marker)};
  if (link.at_once) touch.emplace_back([link](Clip& board) { open_next(board, link); });
  const Action wire =
      act::all({act::on_click(link.button, "reveal", act::all(std::move(touch))),
                wire_voice(link.button, voice), scene::counts_key(link.button),
                act::on_click(link.button, "revealed", scene::key_revealed(link.button))});
  return link.first ? wire : act::all({act::hide(link.button), wire});
}

/// The first hint points from the start; the others wait on frame 1 for their link to open. Each
/// hand comes `hint_waits` after its key opens.
Piece hint_of(const Link& link) {
  const Piece hand = scene::tapping_hand(link.hint_waits);
  if (link.first) return scene::floating(scene::clip({}, link.marker, hand));
  const Symbol waiting = Symbol{}.stop_on(1).stop_on(2);
  return scene::floating(scene::clip(waiting, link.marker, scene::during(hand, {2})));
}

Piece read_link_look(const Link& link, const Round& round, const Voice& late,
                     const Context& context) {
  Draft answer = read_round_answer(round, usual_link_answer, context);
  answer.symbol.class_name = round.own["class"].text(answer.symbol.class_name);
  if (!link.at_once) {
    const int ends = round.ends(usual_link_ends);
    answer.symbol.stop_on(ends).on(ends, [link](Clip& self) { open_next(self.parent(), link); });
    if (!late.recording.empty()) answer.symbol.on(ends, act::say(late.recording));
  }
  const Piece face = scene::text("?");
  const Piece solved = scene::solved(context.thing(round.own["shows"]));
  const Piece own_face = link.at_once ? Piece{} : face;
  const Piece live =
      scene::layers({scene::button(link.button, scene::key(own_face)),
                     // The cover stands on its key as the key's face, until the key is touched.
                     link.at_once ? scene::floating(scene::clip({}, link.marker, scene::bold(face)))
                                  : hint_of(link),
                     scene::answer_clip(answer.symbol, answer.name, solved)});
  // Until its turn, a key shows the face that it will have when it is wired: with `at_once`, its
  // cover, which stands on it from the wiring on.
  const int wiring = wiring_frame(round.board);
  const Piece to_come =
      link.at_once && wiring > 1
          ? scene::layers({scene::during(scene::key_to_come(scene::bold(face)), {1, wiring - 1}),
                           scene::during(scene::key_to_come({}), {wiring})})
          : scene::key_to_come(own_face);
  return scene::layers({to_come, scene::during(live, {wiring})});
}

}  // namespace

Piece chained_reveal_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  std::vector<Action> wirings;
  const Piece content =
      read_rounds(node, board.context, [&](const Round& round, const Context& inside) {
        const Link link = read_link(round);
        const Voice voice = read_voice(round, inside);
        const bool late = round["speaks_late"].flag(false);
        wirings.push_back(wiring(link, late ? Voice{} : voice));
        return read_link_look(link, round, late ? voice : Voice{}, inside);
      });
  on_wiring_frame(board.symbol, node, act::all(std::move(wirings)));
  // After an intro, it is the intro's hand-off that sends the board on to its wiring frame.
  if (wiring_frame(node) > 1) board.symbol.stop_on(1);
  return board.finish(content);
}

}  // namespace tolva
