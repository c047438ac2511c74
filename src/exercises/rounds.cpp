/*
 * Builds the parts that a round-by-round exercise puts together, with the frame of the holding
 * clip as the state that they share. On frame n the listen key of round n stands, the dots before
 * n are filled, and frame rounds + 1 means that all is done. The cells are read first, each as a
 * `Round` that joins its own settings to the board's, and names and frames are then worked out
 * from its number.
 */
#include "exercises/rounds.hpp"

#include <charconv>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int most_rounds = 99;

/// One dot for each round, filled once the holder has left that round's frame.
Piece dots(int rounds) {
  scene::Pieces all;
  for (int round = 1; round <= rounds; ++round) {
    const auto dot = [](Colour fill) { return scene::plate({fill, theme::teal, 6}); };
    // With three rounds, frame 2 shows the first dot teal and the others white; only frame 4 fills
    // the last.
    const Piece look = scene::layers({scene::during(dot(theme::white), {1, round}),
                                      scene::during(dot(theme::teal), {round + 1})});
    all.push_back(scene::at_least(look, {12, 12}));
  }
  return scene::grid(std::move(all), std::min(rounds, 10), 5);
}

/// Whether an answer has been found and its named clips are still sending the exercise on.
bool is_moving_on(const Clip& exercise) {
  // Unnamed children do not count, or a wrong key, which has no name, would block touches by its
  // own shake.
  return std::ranges::any_of(exercise.children(), [](const auto& child) {
    return !child->name().empty() && child->playing();
  });
}

/// A key whose turn has not come. A touch only makes it shake its head; and not even that between
/// two rounds, when a quick pupil may already be right.
Piece wrong_key(const Piece& face) {
  const Motion shake = scene::motions::shake(Motion::Clock::playhead);
  // Frame 1 is the key at rest, so the shake begins on frame 2 and the clip is one frame longer
  // than the motion.
  Symbol symbol{.role = Symbol::Role::button, .length = shake.length + 1};
  symbol.stop_on(1).on(1, [](Clip& self) {
    self.wire(self, Gesture::click, "shake", [](Clip& key, Clip&) {
      if (!is_moving_on(key.parent())) key.jump_and_play(2);
    });
  });
  return scene::clip(symbol, {}, scene::moving(scene::key(face), shake));
}

Piece with_question(Piece slot, const Node& cell, const Context& context) {
  if (const Node after = cell["after"]) {
    const Piece arrow = scene::icon(scene::Icon::arrow, theme::teal, 22);
    slot = scene::row({scene::bold(context.thing(after)), arrow, std::move(slot)}, 6);
  }
  return under_question(slot, context.content(cell));
}

// Takes a copy, as it sorts. {2, 1, 3} passes; {1, 3} fails since 3 is not the size, and {1, 1, 3}
// for its pair. This proves the run only because no number is below 1: {0, 1, 3} would pass too.
bool count_from_one(std::vector<int> numbers) {
  std::ranges::sort(numbers);
  return !numbers.empty() && numbers.back() == std::ssize(numbers) &&
         std::ranges::adjacent_find(numbers) == numbers.end();
}

}  // namespace

std::string counted_on(std::string_view name, int by) {
  if (by == 0) return std::string(name);
  // A name that is all digits gives npos + 1, which is 0, so the whole of it is counted on. An
  // empty name has no digits either, and becomes "_2" for `by` 1.
  const std::size_t stem = name.find_last_not_of("0123456789") + 1;
  if (stem == name.size()) return std::string(name) + "_" + std::to_string(by + 1);
  short first = 0;
  std::from_chars(name.data() + stem, name.data() + name.size(), first);
  return std::string(name.substr(0, stem)) + std::to_string(first + by);
}

std::string Round::counted(std::string_view key, std::string_view usual) const {
  return counted_on(board[key].text(usual), number - 1);
}

// A name in the cell is used as it stands; only the board's name or the usual one is counted on.
std::string Round::name(std::string_view key, std::string_view usual) const {
  return own[key].or_self("name").text(counted(key, usual));
}

Piece read_rounds(const Node& board, const Context& context,
                  const std::function<Piece(const Round&, const Context&)>& read) {
  std::vector<int> numbers;
  const auto cell = [&](const Node& own, const Context& inside) {
    numbers.push_back(own["round"].whole(1, most_rounds));
    return with_question(read({{own, board}, numbers.back()}, inside), own, inside);
  };
  // Laying out the content is what runs `cell` and fills `numbers`, so the check has to come after
  // it.
  Piece content = context.with_cells("round", cell).content(board);
  if (!count_from_one(numbers)) board["kind"].fail("number its cells 1, 2, 3 and so on, each once");
  return content;
}

Symbol sender(const Round& round, int ends_unless_told, const std::string& label) {
  Symbol symbol{.class_name = round.own["class"].text("")};
  const int frame = round.ends(ends_unless_told);
  symbol.stop_on(1);
  if (round["stops"].flag(false)) symbol.stop_on(frame);
  const bool holds = round["then_hold"].flag(false);
  symbol.on(frame, holds ? act::hold("parent", label) : act::jump("parent", label));
  return symbol;
}

Draft read_round_answer(const Round& round, std::string_view usual_name, const Context& context) {
  Draft answer = read_draft(round.own["answer"], context, Ending::at_last_cue);
  // Set after the draft is read, so that the board's counted name serves where the cell gives
  // none.
  answer.name = round.name("answer", usual_name);
  return answer;
}

// With `wakes` 3 and `live` from 5, the key sleeps on frames 1 and 2, is wrong on 3 and 4, and is
// real from 5. `wakes` must not be later than `live.first`, or the sleeping key would still stand
// beside the real one.
Piece key_among_others(const std::string& button, const Piece& face, int wakes, Span live) {
  const Piece asleep = wakes > 1 ? scene::key(face) : Piece{};
  const Piece wrong = wakes < live.first ? wrong_key(face) : Piece{};
  // It takes the place of the wrong key unseen, so it must not arrive as new things do.
  const Piece key = scene::moving(scene::button(button, scene::key(face)), {});
  return scene::layers({scene::during(asleep, {1, wakes - 1}),
                        scene::during(wrong, {wakes, live.first - 1}), scene::during(key, live)});
}

Piece listen_key(const Round& round, const std::string& name) {
  const Piece face = scene::column(
      {scene::icon(scene::Icon::listen, theme::ink, 72), scene::label("Listen", {30, true})}, 0);
  const auto role = round["listen_is_clip"].flag(false) ? Symbol::Role::clip : Symbol::Role::button;
  const Piece key =
      scene::clip({.role = role}, name, scene::at_least(scene::key(face), {164, 150}));
  return scene::on_frame(scene::popping(key), round.number);
}

Piece with_listen_keys(scene::Pieces keys, const Piece& content) {
  // Counted before the tick joins the keys, or there would be a dot too many and the tick would
  // come a frame late.
  const int rounds = static_cast<int>(keys.size());
  const Piece done = scene::floating(scene::disc(scene::Icon::tick, theme::right));
  keys.push_back(scene::during(scene::popping(scene::centred(scene::at_least(done, {120, 120}))),
                               {rounds + 1}));
  return scene::row({scene::column({scene::layers(std::move(keys)), dots(rounds)}), content}, 28);
}

Piece praise(int frame) {
  return scene::floating(scene::popping(scene::placed_banner(scene::Verdict::right, {frame})));
}

}  // namespace tolva
