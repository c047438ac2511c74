#include "exercises/reveal_board.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"
#include "toolkit/plain_clips.hpp"

namespace tolva {
namespace {

using scene::Piece;

int start_frame(const Cell& cell) {
  return cell["start"].frame(2);
}

Action read_touch(const Cell& cell) {
  std::vector<Action> steps{act::jump(name_in(cell.own["answer"]), start_frame(cell))};
  if (const Node companion = cell.own["companion"]) steps.push_back(act::start(name_in(companion)));
  if (cell["hides_itself"].flag(false)) steps.push_back(act::hide(cell.button()));
  for (const std::string& cover : cell.own["cover"].texts()) steps.push_back(act::hide(cover));
  steps.push_back(read_hiding(cell));
  return act::all(std::move(steps));
}

Action read_cell_wiring(const Cell& cell, const Context& context) {
  Action first = act::on_click(cell.button(), "reveal", read_touch(cell));
  Action second = wire_voice(cell.button(), read_voice(cell, context));
  if (cell["speaks_first"].flag(false)) first.swap(second);
  return act::all(
      {first, second,
       act::on_click(cell.button(), "then", read_statements(cell.own["then"], context))});
}

/// Whether an answer is written out by hand, on lines that would take all the room they are
/// offered.
bool is_written(const Node& shows) {
  if (shows.is_list()) return std::ranges::any_of(shows.items(), is_written);
  if (!shows.is_map()) return false;
  if (shows.has("writing")) return true;
  return std::ranges::any_of(std::array{"row", "column", "layers"}, [&shows](const char* key) {
    return shows.has(key) && is_written(shows[key]);
  });
}

/// Whether a key's face is what it shows, as a number to touch while the class counts: touching
/// it uncovers nothing, and checks nothing either.
bool shows_its_face(const Cell& cell) {
  const Node face = cell["face"];
  const Node shows = cell.own["shows"];
  return face && face.is_text() && shows.is_text() && face.text() == shows.text();
}

Piece revealed(const Cell& cell, const Context& context) {
  // Green says "right", which the touch of a number that was in sight all along is not.
  const Piece thing = context.thing(cell.own["shows"]);
  const Piece answer = shows_its_face(cell) ? scene::shown(thing) : scene::solved(thing);
  if (!is_written(cell.own["shows"])) return answer;
  // A written answer's key is as wide as the word, not the slide, so that it leaves the pictures
  // that it tells of their share of the room.
  scene::Traits traits = answer.traits();
  traits.widens = false;
  return scene::with_traits(answer, traits);
}

/// A hand on a key that shows the answer waits while the class says it, or it would say "touch me
/// first".
constexpr int hint_waits = frames_per_second * 5;

/// Takes no room of its own, and stands over the box that it is given, larger where it needs to
/// be, but on a plate.
Piece over_its_place(const Piece& piece) {
  return scene::roomless([piece](const scene::Spot& spot, const scene::Style& style, Rect box) {
    if (style.on_a_plate) return piece.place(spot, style, box);
    const Size needed = piece.measure(style, box.width);
    piece.place(spot, style,
                Rect::around(box.centre(), {std::max(box.width, needed.width),
                                            std::max(box.height, needed.height)}));
  });
}

/// Whether an answer is several things laid out together, such as a row of cards.
bool is_laid_out(const Node& shows) {
  return shows.is_map() &&
         std::ranges::any_of(std::array{"row", "column", "cards", "grid"},
                             [&shows](const char* key) { return shows.has(key); });
}

/// As tall as the tallest of `answers`, and taking none of their width.
Piece height_of(const Piece& answers) {
  if (!answers) return {};
  return {[answers](const scene::Style& style, double width) {
            return Size{0, answers.measure(style, width).height};
          },
          nullptr};
}

/// The key, then any clip that covers it, then the answer, all in one place. In a composed
/// picture, whose props may overlap, the key is as wide as its face, as those beside it are, and
/// a wider answer stands over what is round it: so the key leaves the picture its room. So is a
/// key with a face of its own, such as "Check", that uncovers a row of answers: it stays a key to
/// touch in the middle of their room, not a bar as wide as all of them. A key in a picture is as
/// tall as the tallest answer of the board, though, so that the keys of a row stay one size, and
/// a longer answer grows down from the key's top, not up over its label.
Piece read_cell_look(const Cell& cell, const Context& context, const Piece& answers) {
  Piece face = or_question_mark(context.thing(cell["face"]));
  Piece key = with_hint(read_key(cell, cell.own.has("cover") ? Piece{} : face), cell, hint_waits);
  if (cell.own.has("face") && is_laid_out(cell.own["shows"])) key = scene::centred(key);
  scene::Pieces stack{context.in_a_scene() ? height_of(answers) : answers, key};
  for (const std::string& cover : cell.own["cover"].texts()) {
    stack.push_back(scene::clip({}, cover, scene::bold(std::exchange(face, {}))));
  }
  Piece answer = revealed(cell, context);
  if (context.in_a_scene()) answer = over_its_place(answer);
  stack.push_back(read_answer(cell.own["answer"], context, answer, start_frame(cell)));
  if (const Node companion = cell.own["companion"]) {
    stack.push_back(read_answer(companion, context, scene::verdict_mark(scene::Verdict::right)));
  }
  return scene::layers(std::move(stack));
}

}  // namespace

Wired reveal_key(const Cell& cell, const Context& context, const Piece& answers) {
  Piece look = read_cell_look(cell, context, answers);
  // A board that is its own key is zoomed for what stands above the key, such as the things to
  // count: the key and its answer keep the size of the slide's type, so as not to dwarf them.
  const double zoom = cell.own.has("kind") ? cell.own["zoom"].number(1) : 1;
  if (zoom > 1) look = scene::zoomed(look, 1 / std::min(zoom, 6.0));
  return {under_question(look, context.content(cell.own)), read_cell_wiring(cell, context)};
}

namespace {

struct Answers {
  scene::Pieces pieces;
  bool all_gaps = true;  ///< Whether every key stands among the words of a sentence.
};

Answers answers_of(const Node& board, const Context& context) {
  Answers answers;
  if (board.has("button")) return answers;
  const auto gather = [&answers, &board](const Node& cell, const Context& inside) {
    if (cell.has("shows")) answers.pieces.push_back(revealed({cell, board}, inside));
    answers.all_gaps = answers.all_gaps && inside.among_words();
    return Piece{};
  };
  context.with_cells("button", gather).content(board);
  return answers;
}

}  // namespace

Piece room_of_answers(const Node& board, const Context& context) {
  const auto room = [](scene::Pieces pieces) {
    return scene::room_of(scene::layers(std::move(pieces)));
  };
  Answers own = answers_of(board, context);
  const bool lone = own.pieces.size() == 1;
  if (own.pieces.empty() || !(own.all_gaps || lone)) return room(std::move(own.pieces));
  // Boards side by side whose keys are all gaps are one exercise: a key that stood wider than
  // its neighbours would give its answer away. Cards side by side with one key each, as three
  // pictures each with its ? to check, have keys of one size too, rather than each as long as
  // its own sentence.
  const Piece row = context.shared_by_row([&context, &room](const std::vector<Node>& boards) {
    scene::Pieces all;
    bool gaps = true;
    bool lone_keys = true;
    for (const Node& each : boards) {
      Answers beside = answers_of(each, context);
      gaps = gaps && beside.all_gaps;
      lone_keys = lone_keys && beside.pieces.size() == 1;
      if (!gaps && !lone_keys) return Piece{};
      std::ranges::move(beside.pieces, std::back_inserter(all));
    }
    return room(std::move(all));
  });
  return row ? row : room(std::move(own.pieces));
}

Piece reveal_board(const Node& node, const Context& context) {
  const Piece answers = room_of_answers(node, context);
  return read_board(node, context, [&answers](const Cell& cell, const Context& inside) {
    Wired key = reveal_key(cell, inside, answers);
    // Once each key has shown its answer, the task is done: the slide's note may say what next.
    key.wire =
        act::all({key.wire, scene::counts_key(cell.button()),
                  act::on_click(cell.button(), "revealed", scene::key_revealed(cell.button()))});
    return key;
  });
}

}  // namespace tolva
