#include "exercises/before_after_card.hpp"

#include <array>
#include <span>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "scene/theme.hpp"
#include "toolkit/cell.hpp"

namespace tolva {
namespace {

using scene::Piece;
using scene::Pieces;

/// Where a neighbour waits: the key on it, the clip that shows the neighbour, and what goes.
struct Gap {
  std::string_view button;
  std::string_view answer;
  int start;              ///< The answer's first frame once it is started.
  std::string_view face;  ///< Beside the "?"; where there is none, the key itself goes.
  std::string_view question;
};

// The children of each form. Teachers' notes and the other clips know a card by these names.
constexpr std::array<Gap, 2> one_number_gaps{{
    {"button_11", "mc_1", 5, "b_1", "qu_1"},
    {"button_10", "mc_2", 2, "b_2", "qu_2"},
}};
constexpr std::array<Gap, 4> two_number_gaps{{
    {"btn_1", "ans_1", 2, "", "qu_1"},
    {"btn_2", "ans_3", 2, "", "qu_2"},
    {"btn_3", "ans_5", 5, "", "qu_3"},
    {"btn_4", "ans_6", 2, "", "qu_4"},
}};

/// One number with its two neighbours, as the file gives them.
struct Centre {
  Node own;
  int number;
  std::array<std::string, 2> says;  ///< Before, then after.
};

Centre read_centre(const Node& own, const Context& context) {
  own.require("number");
  own.require("before");
  own.require("after");
  return {own,
          own["number"].whole(1, 99),
          {context.recording(own["before"]), context.recording(own["after"])}};
}

std::vector<Centre> read_centres(const Node& node, const Context& context) {
  std::vector<Centre> centres;
  for (const Node& own : node["numbers"].items()) centres.push_back(read_centre(own, context));
  if (centres.empty() || centres.size() > 2) {
    node["numbers"].fail("a card has one number or two");
  }
  return centres;
}

/// The touch on a gap: the neighbour comes, and the "?" with whatever else marks the gap goes.
Action reveal(const Gap& gap, const std::vector<std::string>& hints) {
  std::vector<Action> steps{act::jump(std::string(gap.answer), gap.start),
                            act::hide(std::string(gap.face.empty() ? gap.button : gap.face)),
                            act::hide(std::string(gap.question))};
  for (const std::string& hint : hints) steps.push_back(act::hide(hint));
  return act::all(std::move(steps));
}

/// The room of the widest of these numbers, each drawn as `look` draws it.
Piece room_of_widest(const std::vector<int>& numbers, Piece (*look)(const Piece&)) {
  Pieces all;
  for (const int number : numbers) all.push_back(look(scene::text(std::to_string(number))));
  return scene::room_of(scene::layers(std::move(all)));
}

/// A yellow key with "?" on it, and a face beside that in the one-number form; the neighbour
/// pops up over the key once it is touched. The "?" and the face lie over the key rather than
/// on it, so that the card can hide them by name; they float, being meant to overlap it. Every
/// key of the card takes the room of its widest neighbour, so that a key sized to its own would
/// not tell a child how many figures it hides.
Piece gap_look(const Gap& gap, int neighbour, const Piece& face, const Piece& widest) {
  Piece question = scene::clip({}, std::string(gap.question), scene::bold(scene::text("?")));
  Piece marks = gap.face.empty()
                    ? question
                    : scene::row({scene::clip({}, std::string(gap.face), face), question}, 8);
  Piece key = scene::clip({.role = Symbol::Role::button}, std::string(gap.button),
                          scene::key(scene::room_of(marks)));
  Piece answer =
      scene::answer_clip({}, std::string(gap.answer),
                         scene::solved(scene::text(std::to_string(neighbour))), {}, gap.start);
  // As large as a child's hand, whatever the number beside it holds.
  return scene::at_least(
      scene::layers({std::move(key), scene::floating(marks), std::move(answer), widest}),
      {104, 96});
}

/// The word over a gap, so that a child knows which neighbour it hides. It is lesson text of the
/// smallest size, in the colour of the frame around the lesson, so that it reads as a label and
/// not as something to say or touch.
Piece side_label(std::size_t side) {
  return scene::label(side == 0 ? "before" : "after", {theme::smallest_type, true}, theme::teal);
}

/// During an intro the number comes first and its gaps after it, one side and then the other.
Piece arriving(const Piece& piece, int delay) {
  return delay > 0 ? scene::moving(piece, scene::motions::arrive(delay)) : piece;
}

/// The number between its gaps, on a card that pops up in an intro. It stands as high as a
/// labelled gap, so that it is level with the "?" keys, and takes the room of the widest number
/// of the card, so that the rows line up.
Piece centre_look(const Centre& centre, const Context& context, int wiring, const Piece& widest) {
  const Piece own = context.content(centre.own);
  const Piece number =
      scene::layers({scene::bold(scene::text(std::to_string(centre.number))), widest});
  Piece middle = scene::card(own ? scene::column({own, number}, 8) : number);
  if (wiring > 1) middle = scene::popping(middle);
  return scene::column({scene::room_of(side_label(0)), std::move(middle)}, 4);
}

/// As high as a row of the card, the height of a labelled key.
constexpr double beside_height = 128;

/// The picture `beside:` a number, such as the abacus that shows it: as high as the number's row
/// and as wide as its drawing, so that a wide picture is not drawn small in a square.
Piece beside_look(const std::string& name) {
  const auto drawn_of = [name](const scene::Style& style) {
    const Rect drawn = style.ruler != nullptr ? style.ruler->drawn_part(name) : Rect{};
    return drawn.empty() ? Rect{0, 0, 1, 1} : drawn;
  };
  const auto measure = [drawn_of](const scene::Style& style, double) {
    const Rect drawn = drawn_of(style);
    return Size{beside_height * std::clamp(drawn.width / drawn.height, 0.5, 3.0), beside_height};
  };
  const auto place = [name](const scene::Spot& spot, const scene::Style&, Rect box) {
    spot.put(scene::picture_figure(name, box));
  };
  return {measure, place, {.pictorial = true}};
}

}  // namespace

Piece before_after_card(const Node& node, const Context& context) {
  Draft card = read_draft(node, context);
  const std::vector<Centre> centres = read_centres(node, context);
  const bool one_number = centres.size() == 1;
  const std::span<const Gap> gaps =
      one_number ? std::span<const Gap>(one_number_gaps) : std::span<const Gap>(two_number_gaps);
  const std::vector<std::string> hints = node["hint"].texts();
  const int wiring = wiring_frame(node);
  const Piece face = card.context.thing(node["face"]);
  if (!one_number && face) node["face"].fail("only a card with one number has faces");

  std::vector<int> numbers;
  std::vector<int> neighbours;
  for (const Centre& centre : centres) {
    numbers.push_back(centre.number);
    neighbours.insert(neighbours.end(), {centre.number - 1, centre.number + 1});
  }
  const Piece widest_number = room_of_widest(numbers, scene::bold);
  const Piece widest_neighbour = room_of_widest(neighbours, scene::solved);

  std::vector<Action> wires;
  Pieces rows;
  for (std::size_t c = 0; c < centres.size(); ++c) {
    const Centre& centre = centres[c];
    Pieces sides;
    const bool bare = !card.context.content(centre.own);
    for (std::size_t side = 0; side < 2; ++side) {
      const Gap& gap = gaps[2 * c + side];
      const int neighbour = centre.number + (side == 0 ? -1 : 1);
      // Beside a bare number it takes the height of the row, as the number's card does, so that
      // the two keys and the card stand as one row of boxes. Beside a card of pictures it would be
      // a tall bar.
      Piece look = gap_look(gap, neighbour, face, widest_neighbour);
      if (bare) {
        scene::Traits traits = look.traits();
        traits.widens = true;
        look = scene::with_traits(look, traits);
      }
      if (c == 0 && side == 0) {
        // With `hint_waits:` the hand comes so much later, for the class to say both first.
        const int hand = wiring + node["hint_waits"].wait(0);
        for (const std::string& hint : hints) look = scene::hinted(look, hint, hand);
      }
      const int step = (wiring - 1) / static_cast<int>(gaps.size() + 1);
      sides.push_back(arriving(scene::column({side_label(side), std::move(look)}, 4),
                               step * static_cast<int>(2 * c + side + 1)));
      // The touch shows first and speaks second, so a key that hides itself still speaks.
      wires.push_back(act::on_click(std::string(gap.button), "reveal", reveal(gap, hints)));
      wires.push_back(wire_voice(std::string(gap.button), Voice{.recording = centre.says[side]}));
      wires.push_back(scene::counts_key(std::string(gap.button)));
      wires.push_back(act::on_click(std::string(gap.button), "revealed",
                                    scene::key_revealed(std::string(gap.button))));
    }
    Piece line =
        scene::row({sides[0], centre_look(centre, card.context, wiring, widest_number), sides[1]});
    if (const Node beside = centre.own["beside"]) {
      line = scene::row({beside_look(card.context.picture(beside)), line}, 2 * theme::gap);
    }
    rows.push_back(line);
  }

  // It stands still from its wiring frame on, even where that is frame 1: nothing moves it on.
  card.symbol.stop_on(wiring).on(wiring, scene::exercise_wiring(act::all(std::move(wires))));
  const Piece body = one_number ? rows.front() : scene::column(std::move(rows));
  const Piece own = card.context.content(node);
  return card.finish(own ? scene::column({own, body}) : body);
}

}  // namespace tolva
