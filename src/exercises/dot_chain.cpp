#include "exercises/dot_chain.hpp"

#include <span>

#include "exercises/rounds.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr Rect sheet{0, 0, 240, 100};  // The units of the dots, and of the drawing.
constexpr int first_dot_frame = 11;
constexpr int finale_frames = 13;
constexpr double dot_size = 42;
constexpr double dot_inset = 5;  // Between the number and the rim, on either side.
constexpr Font dot_type{theme::smallest_type, true};
constexpr Pen pencil{theme::teal, 5};

struct Dot {
  Point at;
  std::string number;
  std::string button;
  int frame;  ///< On which the chain waits for it.
  double size = dot_size;
};

/// A dot's button counts on from that of the dot before, unless it names its own.
std::vector<Dot> read_dots(const Node& chain) {
  std::vector<Dot> dots;
  const int first = chain["first"].whole(0, 999, 1);
  std::string button = "btn_0";
  for (const Node& dot : chain["dots"].items()) {
    const Point at = dot.or_self("at").point();
    if (!sheet.contains(at)) dot.fail("the sheet is 240 across and 100 down");
    const int index = static_cast<int>(dots.size());
    button = dot["button"].text(counted_on(button, 1));
    dots.push_back({at, std::to_string(first + index), button, first_dot_frame + index});
  }
  if (dots.size() < 3) chain["dots"].fail("expected three dots or more");
  return dots;
}

/// All the dots of a chain are one size, wide enough for the longest number, such as 100.
void size_dots(std::vector<Dot>& dots, Ruler& ruler) {
  double size = dot_size;
  for (const Dot& dot : dots)
    size = std::max(size, ruler.width(dot.number, dot_type) + 2 * dot_inset);
  for (Dot& dot : dots) dot.size = size;
}

// Behaviour.

/// Makes the chain wait at each dot until it is touched. Gives the frame that the last leads to.
int wire_dots(Symbol& chain, const std::vector<Dot>& dots, const Node& node) {
  const bool holds = node["then_hold"].flag(false);
  const auto wait_for = [&](const Dot& dot, Action touch) {
    chain.on(dot.frame, act::on_click(dot.button, "join", std::move(touch)));
    chain.stop_on(dot.frame);
  };
  std::string label = "line_1";
  for (const Dot& dot : std::span(dots).first(dots.size() - 1)) {
    wait_for(dot, holds ? act::hold({}, label) : act::jump({}, label));
    chain.label(label, dot.frame + 1);
    label = counted_on(label, 1);
  }

  label = node["finale"].text(label);
  wait_for(dots.back(), act::jump({}, label));
  const int finale = chain.labels.try_emplace(label, dots.back().frame + 1).first->second;
  const int end = node["end"].frame(finale + finale_frames);
  if (finale <= dots.back().frame || end < finale) {
    node["kind"].fail("its finale must come after its last dot, and not after its end");
  }
  chain.stop_on(end);
  return finale;
}

// Looks.

/// How far the paper reaches beyond the sheet of the dots, so that a dot on its edge, even one
/// wide enough for 100, stands on the paper whole.
constexpr double paper_margin = 36;

Point on_stage(Point at, Rect box) {
  box = box.inset(paper_margin);
  const double scale = std::min(box.width / sheet.width, box.height / sheet.height);
  return box.centre() + (at - sheet.centre()) * scale;
}

/// Where the sheet of the dots, and so the drawing, lies in the room of the chain.
Rect sheet_in(Rect box) {
  const Point corner = on_stage(sheet.origin(), box);
  const Point extent = on_stage(sheet.at(1, 1), box) - corner;
  return {corner.x, corner.y, extent.x, extent.y};
}

/// The blank sheet, as large as the slide allows.
Piece paper() {
  const Piece plate =
      scene::roomless([](const scene::Spot& spot, const scene::Style& style, Rect box) {
        scene::plate().place(spot, style, sheet_in(box).inset(-paper_margin));
      });
  return scene::with_traits(plate, {.widens = true, .grows = true});
}

Piece on_dot(const Dot& dot, const Piece& piece, std::optional<double> size = {}) {
  return scene::roomless([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    const double across = size.value_or(dot.size);
    piece.place(spot, style, Rect::around(on_stage(dot.at, box), {across, across}));
  });
}

/// A numbered disc. One with no colour of its own is yellow, and follows the pointer's mood.
Piece disc(const Dot& dot, std::optional<Colour> fill, Colour rim) {
  const Piece shape = scene::drawn([=](Painter& painter, const Look& look, Rect box) {
    const Path circle = Path::circle(box.centre(), box.width / 2 - 1);
    painter.fill(circle, fill.value_or(scene::key_colour(std::max(look.mood, Mood::ready))));
    painter.stroke(circle, {rim, 2});
  });
  return scene::layers({shape, scene::label(dot.number, dot_type)});
}

Piece sleeping(const Dot& dot) {
  return on_dot(dot, disc(dot, theme::mist, theme::edge));
}

/// Only the next dot is a button, so no touch can undo a line. Those after it look just the same.
/// The dot last joined keeps its number to count on from, and then shrinks to let the picture show.
Piece dot_look(const Dot& dot, int finale) {
  const Piece key = on_dot(dot, disc(dot, {}, theme::dark_yellow));
  const Piece reached = on_dot(dot, disc(dot, theme::pale_right, theme::right));
  const Piece joined = on_dot(dot, scene::plate({theme::teal, theme::teal, 6}), 12);
  scene::Pieces stages;
  const auto add = [&](Span frames, const Piece& piece, const Motion& motion = {}) {
    frames = frames & Span{1, finale - 1};
    if (frames.first > frames.last) return;
    stages.push_back(scene::during(scene::moving(piece, motion), frames));
  };
  add({2, first_dot_frame - 1}, sleeping(dot));
  add({first_dot_frame, dot.frame - 1}, key);
  add({dot.frame, dot.frame}, scene::button(dot.button, key));
  add({dot.frame + 1, dot.frame + 1}, reached, scene::motions::pop());
  add({dot.frame + 2}, joined);
  return scene::layers(std::move(stages));
}

/// It draws itself as soon as it is placed.
Piece line(const Dot& from, const Dot& to) {
  const Piece still = scene::roomless([=](const scene::Spot& spot, const scene::Style&, Rect box) {
    const Point start = on_stage(from.at, box);
    const Point end = on_stage(to.at, box);
    const Size tip{pencil.width, pencil.width};
    const auto draw = [=](Painter& painter, const Look& look) {
      painter.stroke(Path::line(start, start + (end - start) * look.progress), pencil);
    };
    spot.put(Figure{.box = Rect::around(start, tip) | Rect::around(end, tip), .draw = draw});
  });
  return scene::moving(still, scene::motions::progress(Motion::Clock::age, 5));
}

/// What the class has had time to read before the footer says how to go on.
constexpr int reading_time = 72;

/// The coloured drawing comes over the closed outline, with what it `shows` in the footer. Its
/// `way_on`, if it has one, then takes their place, so that a finished chain says how to go on.
Piece read_finale(const Node& node, const Context& context) {
  const std::string name = context.picture(node["drawing"]);
  const Piece drawing =
      scene::roomless([=](const scene::Spot& spot, const scene::Style&, Rect box) {
        spot.put(scene::picture_figure(name, sheet_in(box)));
      });
  // The way on comes once the words have gone: crossing, the two would be printed over each other.
  constexpr int fading = 18;
  const auto fade = [](bool in, int delay) {
    return Motion{fading, [in](double t) { return Pose{.opacity = in ? t : 1 - t}; },
                  Motion::Clock::age, delay};
  };
  const Rect place{theme::footer.x, theme::footer.y, 260, theme::footer.height};
  Piece words = scene::label(node["shows"].text(""), {32, true}, theme::ink, scene::Align::left);
  Piece way_on;
  if (const Node then = node["way_on"]; then) {
    const Font font{theme::smallest_type};
    if (context.ruler().width(then.text(), font) > place.width) {
      context.complain(then, "the way on is too long for the footer beside the praise");
    }
    way_on = scene::floating(scene::moving(
        scene::pinned(scene::label(then.text(), font, theme::teal, scene::Align::left), place),
        fade(true, reading_time + fading)));
    words = scene::floating(scene::moving(scene::pinned(words, place), fade(false, reading_time)));
  } else {
    words = scene::pinned(words, place);
  }
  return scene::layers({scene::moving(drawing, fade(true, 6)), words, way_on});
}

/// The chain waits on frame 1 while the intro sets the dots out, and until it hands off.
Piece add_intro(Symbol& chain, const Node& node, const std::vector<Dot>& dots,
                const Context& context) {
  if (!node) return {};
  const Draft intro = read_draft(node, context);
  chain.stop_on(1).label(node["hand_off"]["to"].text(), 2);
  const int pace = intro.symbol.length / static_cast<int>(dots.size());
  scene::Pieces pieces{intro.context.content(node)};
  for (const Dot& dot : dots) {
    pieces.push_back(
        scene::during(scene::popping(sleeping(dot)), {1 + pace * (dot.frame - first_dot_frame)}));
  }
  return scene::on_frame(intro.finish(scene::layers(std::move(pieces))), 1);
}

}  // namespace

Piece dot_chain(const Node& node, const Context& context) {
  Draft chain = read_draft(node, context);
  std::vector<Dot> dots = read_dots(node);
  size_dots(dots, context.ruler());
  const int finale = wire_dots(chain.symbol, dots, node);

  scene::Pieces pieces{paper(), add_intro(chain.symbol, node["intro"], dots, context)};
  for (std::size_t i = 1; i < dots.size(); ++i) {
    pieces.push_back(scene::during(line(dots[i - 1], dots[i]), {dots[i].frame + 1}));
  }
  pieces.push_back(scene::during(line(dots.back(), dots.front()), {finale}));
  for (const Dot& dot : dots) pieces.push_back(dot_look(dot, finale));
  const Piece hand = on_dot(dots.front(), scene::tapping_hand());
  pieces.push_back(scene::on_frame(scene::floating(hand), first_dot_frame));
  pieces.push_back(scene::during(read_finale(node, context), {finale}));
  pieces.push_back(praise(finale));
  pieces.push_back(chain.context.content(node));
  return chain.finish(scene::layers(std::move(pieces)));
}

}  // namespace tolva
