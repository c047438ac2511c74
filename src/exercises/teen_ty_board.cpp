#include "exercises/teen_ty_board.hpp"

#include <array>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"
#include "toolkit/cell.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Pieces;

constexpr int cards = 4;
constexpr int keys_on_a_card = 4;

/// The names that the board's children have, card by card: the key of the pair's first number,
/// which also says the pair, the key of its second, and the light that comes over each.
struct PairNames {
  std::string_view speaking;
  std::string_view silent;
  std::string_view first_light;
  std::string_view second_light;
};

constexpr std::array<PairNames, cards> pair_names{{
    {"btn_1", "btn_01", "blink_1", "blink_01"},
    {"btn_6", "btn_02", "blink_2", "blink_02"},
    {"btn_9", "btn_03", "blink_3", "blink_03"},
    {"btn_13", "btn_04", "blink_4", "blink_04"},
}};
/// The keys that look like the pair but are not, in the order in which they stand.
constexpr std::array<std::string_view, std::size_t{cards} * (keys_on_a_card - 2)> wrong_names{
    "btn_2", "btn_4", "btn_5", "btn_8", "btn_11", "btn_12", "btn_15", "btn_16"};
constexpr int usual_wiring = 21;

/// One card as the file gives it: `{pair: [13, 30], among: [13, 31, 30, 33], says: ...}`.
struct Card {
  Node own;
  std::array<int, 2> pair;
  std::vector<int> among;
  std::string says;
};

Card read_card(const Node& own, const Context& context) {
  own.require("pair");
  own.require("among");
  own.require("says");
  Card card{own, {}, {}, context.recording(own["says"])};
  const std::vector<Node> pair = own["pair"].items();
  if (pair.size() != 2) own["pair"].fail("a pair is two numbers");
  for (std::size_t i = 0; i < 2; ++i) card.pair[i] = pair[i].whole(0, 999);
  if (card.pair[0] == card.pair[1]) own["pair"].fail("the two numbers of a pair differ");
  for (const Node& number : own["among"].items()) card.among.push_back(number.whole(0, 999));
  if (card.among.size() != keys_on_a_card) {
    own["among"].fail("a card has " + std::to_string(keys_on_a_card) + " numbers");
  }
  for (const int number : card.among) {
    const auto times = std::ranges::count(card.among, number);
    if (times != 1) own["among"].fail(std::to_string(number) + " stands on the card twice");
  }
  for (const int number : card.pair) {
    if (std::ranges::count(card.among, number) == 0) {
      own["among"].fail("the card lacks " + std::to_string(number) + " of its pair");
    }
  }
  return card;
}

Piece number_face(int number) {
  // Large enough to read from the back of the class, as the card leaves room for it.
  return scene::zoomed(scene::bold(scene::text(std::to_string(number))), 1.3);
}

/// A key, and over it the waiting light that turns it green with a tick when its pair is found.
/// The first light of a pair also makes the small sound of a right answer.
Piece key_look(std::string_view button, int number, std::string_view light, bool sounds) {
  const Piece face = number_face(number);
  Pieces stack{scene::button(std::string(button), scene::key(face))};
  if (!light.empty()) {
    const Piece praise = sounds ? scene::verdict_sound(scene::Verdict::right) : Piece{};
    stack.push_back(
        scene::answer_clip({}, std::string(light), scene::layers({scene::ticked(face), praise})));
  }
  return scene::at_least(scene::layers(std::move(stack)), {92, 88});
}

/// Both lights of the pair start again, and only they stay in sight.
Action show_pair(std::size_t pair) {
  std::vector<Action> steps{act::start(std::string(pair_names[pair].first_light)),
                            act::start(std::string(pair_names[pair].second_light))};
  for (std::size_t other = 0; other < cards; ++other) {
    for (std::string_view light : {pair_names[other].first_light, pair_names[other].second_light}) {
      steps.push_back(other == pair ? act::show(std::string(light))
                                    : act::hide(std::string(light)));
    }
  }
  steps.emplace_back(scene::clear_wrong_marks);
  return act::all(std::move(steps));
}

/// What the board wires, in its own order: the speaking keys, the silent ones, the wrong ones and
/// last the voices, so that a touch on a speaking key shows the pair before it is heard.
struct Wires {
  std::vector<Action> speaking;
  std::vector<Action> silent;
  std::vector<Action> wrong;
  std::vector<Action> voices;

  Action in_order() && {
    for (std::vector<Action>* group : {&silent, &wrong, &voices}) {
      std::ranges::move(*group, std::back_inserter(speaking));
    }
    return act::all(std::move(speaking));
  }
};

/// The keys of card c in a line, each wired; its wrong keys take the names from next_wrong on.
Piece card_keys(const Card& card, std::size_t c, std::size_t& next_wrong, Wires& wires) {
  const PairNames& names = pair_names[c];
  Pieces keys;
  for (const int number : card.among) {
    if (number == card.pair[0]) {
      keys.push_back(key_look(names.speaking, number, names.first_light, true));
      wires.speaking.push_back(act::on_click(std::string(names.speaking), "pair", show_pair(c)));
      wires.voices.push_back(
          wire_voice(std::string(names.speaking), Voice{.recording = card.says}));
    } else if (number == card.pair[1]) {
      keys.push_back(key_look(names.silent, number, names.second_light, false));
      wires.silent.push_back(act::on_click(std::string(names.silent), "pair", show_pair(c)));
    } else {
      const std::string name(wrong_names[next_wrong++]);
      keys.push_back(key_look(name, number, {}, false));
      wires.wrong.push_back(act::on_click(name, "wrong", act::start(scene::sad_clip)));
    }
  }
  return scene::row(std::move(keys), 12);
}

}  // namespace

Piece teen_ty_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  std::vector<Card> read_cards;
  for (const Node& own : node["pairs"].items()) read_cards.push_back(read_card(own, context));
  if (read_cards.size() != cards) {
    node["pairs"].fail("a board has " + std::to_string(cards) + " pairs, one to a card");
  }
  const int wiring = node["wiring"].frame(usual_wiring);

  Wires wires;
  Pieces looks;
  std::size_t next_wrong = 0;
  for (std::size_t c = 0; c < cards; ++c) {
    const Card& card = read_cards[c];
    const Piece line = card_keys(card, c, next_wrong, wires);
    const Piece own = board.context.content(card.own);
    const Piece look = scene::card(own ? scene::column({own, line}) : line);
    // During the intro the cards come one after another, and the keys are wired once all are in.
    const int delay = (wiring - 1) * static_cast<int>(c) / cards;
    looks.push_back(delay > 0 ? scene::moving(look, scene::motions::arrive(delay)) : look);
  }

  board.symbol.stop_on(wiring).on(wiring, scene::exercise_wiring(std::move(wires).in_order()));
  const Piece own = board.context.content(node);
  const Piece body = scene::grid(std::move(looks), 2);
  const Piece sad = scene::feedback_clip({}, scene::sad_clip, scene::Verdict::wrong);
  return board.finish(scene::layers({own ? scene::column({own, body}) : body, sad}));
}

}  // namespace tolva
