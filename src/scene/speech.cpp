#include "scene/speech.hpp"

#include <algorithm>
#include <memory>
#include <span>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva::scene {
namespace {

constexpr double tail_height = 16;
constexpr double lane_margin = 12;
constexpr double shortest_person = 110;
constexpr double tallest_person = 200;
constexpr double desk_height = 34;
/// How tall a child stands beside a grown-up, on the same floor: so that a teacher or an uncle is
/// seen to be one, as a class sees them in a picture book.
constexpr double child_beside_grown_up = 0.8;

/// Where the words of a bubble stand in it: clear of its edge, and above its tail.
Piece in_bubble(const Piece& content) {
  const Piece words = padded(content, 18, 8 + tail_height / 2);
  return words.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    words.place(spot, style, box.moved({0, -tail_height / 2}));
  });
}

void draw_bubble(Painter& painter, const Look&, Rect box) {
  draw_kept(painter, "bubble", box, [&](Painter& on) {
    const Path body = Path::rounded({box.x, box.y, box.width, box.height - tail_height}, 20);
    const Point tip = box.at(0.5, 1) - Point{0, 2};
    Path point;
    point.move_to(tip + Point{-12, 1 - tail_height})
        .line_to(tip)
        .line_to(tip + Point{12, 1 - tail_height});
    on.stroke(body, {theme::edge, 3});
    on.stroke(point, {theme::edge, 3});
    on.fill(body, theme::white);
    on.fill(point.close(), theme::white);
  });
}

/// One bubble for lines that a person says one after another, with nobody speaking between, each
/// coming as it is said: the greeting that a class has just said after the voice stays while the
/// question that follows it joins. The bubble is as large from the first as all its lines need, so
/// that nothing in it moves as a later one joins.
Piece bubble_of_turn(std::span<const Line> said, int last) {
  Pieces words;
  for (const Line& line : said) words.push_back(text(line.words));
  Pieces parts;
  for (std::size_t i = 0; i < said.size(); ++i) {
    Pieces this_one;  // In its place among the others, which it leaves to their own times.
    for (std::size_t j = 0; j < said.size(); ++j) {
      this_one.push_back(i == j ? words[j] : room_of(words[j]));
    }
    const Piece part = in_bubble(column(std::move(this_one), 4));
    const Piece comes = i == 0 ? layers({drawn(draw_bubble), part}) : part;
    const Line& line = said[i];
    parts.push_back(timed(popping(comes), line.cue, {line.frames.first, last}, line.recording));
  }
  return layers(std::move(parts));
}

/// All that one person says, each turn in its bubble, until their next turn.
Piece bubbles_of(const Person& person, const Lines& lines) {
  Pieces turns;
  const auto is_own = [&](const Line& line) { return line.speaker == person.name; };
  for (auto line = std::ranges::find_if(lines, is_own); line != lines.end();) {
    const auto turn_ends = std::find_if_not(line, lines.end(), is_own);
    const auto next = std::find_if(turn_ends, lines.end(), is_own);
    const int last = next == lines.end() ? Span{}.last : next->frames.first - 1;
    const Piece shown = bubble_of_turn({line, turn_ends}, last);
    const Piece on_head = shown.placed_by([=](const Spot& spot, const Style& style, Rect box) {
      const Size size = shown.measure(style, box.width);
      shown.place(spot, style, Rect::around(box.at(0.5, 1) - Point{0, size.height / 2}, size));
    });
    turns.push_back(on_head);
    line = next;
  }
  return styled(layers(std::move(turns)), [](Style& style) {
    style.type = std::min(style.type, 32.0);
    style.wraps = true;
    style.left = style.big_figures = false;
  });
}

void place_square(const Piece& piece, const Spot& spot, Style style, Point foot, double size) {
  style.picture = size;
  piece.place(spot, style, {foot.x - size / 2, foot.y - size, size, size});
}

struct Dialogue {
  std::vector<Person> people;
  Pieces bubbles;
  Backdrop kind;
  Pieces props;

  double count() const { return static_cast<double>(people.size()); }
  double floor() const { return kind == Backdrop::desk ? desk_height : 0; }

  Size largest_bubble(const Style& style, double width) const {
    return layers(bubbles).measure(style, (width - lane_margin) / count() - lane_margin);
  }

  Size measure(const Style& style, double width) const {
    const Size bubble = largest_bubble(style, width);
    const double person = std::clamp(style.picture, shortest_person, 150.0);
    return {(std::max(bubble.width, person) + lane_margin) * count() + lane_margin,
            lane_margin + bubble.height + person + floor()};
  }

  void place(const Spot& spot, const Style& style, Rect box) const {
    // People talk across a desk in a room: the desk is the bar in front of them.
    backdrop(kind == Backdrop::desk ? Backdrop::indoors : kind).place(spot, style, box);
    const double lane = (box.width - lane_margin) / count();
    const double feet = box.bottom() - floor();
    const double spare = feet - box.y - lane_margin - largest_bubble(style, box.width).height;
    const double height = std::min({spare, tallest_person, lane});
    const auto middle_of = [&](double person) {
      return box.x + lane_margin / 2 + lane * (person + 0.5);
    };

    Spot behind = spot;
    behind.floats = true;
    for (std::size_t i = 0; i < props.size() && i <= people.size(); ++i) {
      const bool on_desk = kind == Backdrop::desk;
      const double place = static_cast<double>(i) + (on_desk ? 0.5 : -0.5);
      const double size = std::min(height * 0.72, lane - height * 0.7);
      const double from_edge = std::max(size / 2, (lane - height) / 4);
      const double x =
          std::min(std::max(middle_of(place), box.x + from_edge), box.right() - from_edge);
      place_square(props[i], behind, style, {x, on_desk ? feet : feet - height * 0.28}, size);
    }
    const bool with_grown_up =
        std::ranges::any_of(people, [](const Person& p) { return !p.child; });
    for (std::size_t i = 0; i < people.size(); ++i) {
      const double x = middle_of(static_cast<double>(i));
      const double tall =
          people[i].child && with_grown_up ? height * child_beside_grown_up : height;
      place_square(people[i].picture, spot, style, {x, feet}, tall);
      // The bubble sits on the head, as high as it stands.
      bubbles[i].place(
          spot, style,
          {x - (lane - lane_margin) / 2, box.y, lane - lane_margin, feet - tall - box.y});
    }
    if (kind == Backdrop::desk) {
      plate({{0xB9824A}, {0xB9824A}}).place(spot, style, {box.x + 20, feet, box.width - 40, 14});
    }
  }
};

}  // namespace

Piece bubble(const Piece& content) {
  return layers({drawn(draw_bubble), in_bubble(content)});
}

Piece dialogue(const std::vector<Person>& people, const Lines& lines, Backdrop kind, Pieces props) {
  Dialogue plan{people, {}, kind, std::move(props)};
  for (const Person& person : people) plan.bubbles.push_back(bubbles_of(person, lines));
  return {[=](const Style& style, double width) { return plan.measure(style, width); },
          [=](const Spot& spot, const Style& style, Rect box) { plan.place(spot, style, box); },
          backdrop(kind).traits()};
}

Line held_to_next(const Lines& lines, const Line& line) {
  const auto next = std::ranges::find_if(lines, [&](const Line& other) {
    return other.cue == line.cue && other.recording == line.recording &&
           other.frames.first > line.frames.last;
  });
  Line held = line;
  if (next != lines.end()) held.frames.last = next->frames.first - 1;
  return held;
}

namespace {

/// How far a reading mark reaches beyond the words that it marks, on either side.
constexpr double reach = 6;

/// `piece` drawn a little wider than the box it is given, as a mark round words that stay where
/// they would stand unmarked: in a table, a marked month lines up with the months below it.
Piece reaching_out(const Piece& piece) {
  return piece.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    piece.place(spot, style, box.inset(-reach, 0));
  });
}

/// Lines that are marked in turn keep the room that their marks reach into, so that a long one's
/// mark stays clear of the card's edge.
Piece within_its_mark(const Piece& words) {
  return padded(words, reach, 0);
}

/// Each of `pieces` as wide as the widest, in the middle of that width: faces with names of
/// different lengths under them, so that the lines beside them all begin at one edge.
Pieces as_wide_as_the_widest(Pieces pieces) {
  const auto all = std::make_shared<const Pieces>(pieces);
  Pieces widened;
  for (const Piece& piece : pieces) {
    widened.push_back({[=](const Style& style, double width) {
                         Size size = piece.measure(style, width);
                         for (const Piece& other : *all) {
                           size.width = std::max(size.width, other.measure(style, width).width);
                         }
                         return size;
                       },
                       [=](const Spot& spot, const Style& style, Rect box) {
                         Style centred = style;
                         centred.left = false;
                         piece.place(spot, centred, box);
                       },
                       piece.traits()});
  }
  return widened;
}

}  // namespace

Piece marked(const Piece& content, const Line& line) {
  const Piece mark = reaching_out(plate({theme::marker, theme::marker, 8}));
  return layers({timed(mark, line.cue, line.frames, line.recording), content});
}

Piece marked_strongly(const Piece& content, const Line& line) {
  const Piece ring = reaching_out(floating(scene::ring({theme::accent, 5}, 0, 10)));
  return layers({marked(content, line), timed(ring, line.cue, line.frames, line.recording)});
}

Piece conversation(const Lines& lines, const std::function<Piece(const std::string&)>& face_of) {
  Pieces faces;
  for (const Line& line : lines) {
    faces.push_back(
        styled(face_of(line.speaker), [](Style& style) { style.picture = style.type * 1.75; }));
  }
  faces = as_wide_as_the_widest(std::move(faces));
  Pieces turns;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Piece words = marked(text(lines[i].words), held_to_next(lines, lines[i]));
    turns.push_back(row({faces[i], within_its_mark(words)}, 10));
  }
  // It is read from its top: beside a longer one, its first line stands level with the other's.
  const Piece script = flush_left(column(std::move(turns), 6));
  Traits traits = script.traits();
  traits.reads = true;
  return card(with_traits(script, traits));
}

Piece reading(const Lines& lines) {
  Pieces sentences;
  for (const Line& line : lines) {
    sentences.push_back(within_its_mark(marked(text(line.words), held_to_next(lines, line))));
  }
  return card(flush_left(column(std::move(sentences), 3)));
}

std::string words_of(const Lines& lines) {
  std::string words;
  for (const Line& line : lines) words += (words.empty() ? "" : " ") + line.words;
  return words;
}

}  // namespace tolva::scene
