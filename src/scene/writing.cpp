#include "scene/writing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <utility>

#include "scene/motions.hpp"
#include "scene/strokes.hpp"

namespace tolva::scene {
namespace {

// In the units of the strokes.
constexpr double pen_width = 13;
constexpr double guide_width = 19;
constexpr double letter_space = 36;
constexpr double word_space = 72;
constexpr double blank_width = 130;
constexpr double page_margin = 20;
constexpr double lift = 56;  // Lifting the pencil takes as long as drawing this much.
constexpr double drawn_in_a_tick = 8;

// On the stage, however small the letters: eight of them may share a card, and they are still
// traced from the back of the room.
constexpr double least_guide = 8;
constexpr double least_dashes = 3;
constexpr double least_start = 4;
// Letters to trace that small would crowd, their bands and dots no smaller: neighbours of one
// word stand at least a band and a dot apart, and a little more, where the line has the width.
constexpr double least_letter_space = least_guide + 2 * least_start + 2;

constexpr double picture_size = 200;  // What a picture beside the writing measures in those units.
constexpr double pencil_size = 46;    // On the stage.

constexpr Colour rule{0x9CC7E8};
constexpr Colour blank_rim{0x8FCFC5};  ///< Round a box to write in, to be seen from the back.
constexpr Colour guide{0xCAB48A};  // Light enough to write over, dark enough to see across a room.
constexpr Colour dashes{0x4A4234};
constexpr Colour start{0x22A559};

enum class Form { model, written, traced, blank };

struct Glyph {
  Form form;
  std::vector<Stroke> strokes;
  double x;
  double width;
  int word;
  int part;  ///< Of the runs of one form within a word, counted through the line.
};

struct Handwriting {
  std::vector<Glyph> glyphs;
  std::string plain;
  double width = 0;
  double bottom = ruling::base;  ///< Digits need no room for tails.
  int words = 1;
  std::vector<int> parts_of_words;  ///< How many runs of one form each word has.

  Size size() const { return {width + 2 * page_margin, ruling::top - bottom + 2 * page_margin}; }
};

double width_of(const std::vector<Stroke>& strokes) {
  double width = 0;
  for (const Stroke& stroke : strokes) {
    width = std::max(width, std::ranges::max(stroke, {}, &Point::x).x);
  }
  return width;
}

Handwriting compose(std::string_view line) {
  Handwriting hand;
  Form form = Form::model;
  double space = 0;
  for (const char c : line) {
    if (c == '*') {
      form = form == Form::written ? Form::model : Form::written;
    } else if (c == '(' || c == ')') {
      form = c == '(' ? Form::traced : Form::model;
    } else if (c == ' ') {
      hand.plain += c;
      space = word_space;
      ++hand.words;
    } else {
      const std::vector<Stroke> strokes = strokes_of(c);
      const double width = c == '_' ? blank_width : width_of(strokes);
      const Form drawn = c == '_' ? Form::blank : form;
      const int word = hand.words - 1;
      hand.parts_of_words.resize(hand.words);
      const bool goes_on = !hand.glyphs.empty() && hand.glyphs.back().word == word &&
                           hand.glyphs.back().form == drawn;
      if (!goes_on) ++hand.parts_of_words[word];
      const int part = hand.glyphs.empty() ? 0 : hand.glyphs.back().part + (goes_on ? 0 : 1);
      hand.glyphs.push_back({drawn, strokes, hand.width + space, width, word, part});
      hand.plain += c;
      hand.width += std::exchange(space, letter_space) + width;
      if (c >= 'a') hand.bottom = ruling::bottom;
    }
  }
  hand.parts_of_words.resize(hand.words);
  return hand;
}

/// How wide each run of one form is, in the order of the line.
std::vector<double> widths_of_parts(const Handwriting& hand) {
  std::vector<double> widths;
  double left = 0;
  for (const Glyph& glyph : hand.glyphs) {
    if (static_cast<std::size_t>(glyph.part) == widths.size()) {
      widths.push_back(0);
      left = glyph.x;
    }
    widths.back() = glyph.x + glyph.width - left;
  }
  return widths;
}

/// Spreads the runs of the line out so that each takes at least the room given for it. A run
/// keeps close to the rest of its word, as the first letter does to "iger", and one that is a
/// word of its own stands in the middle of its room.
void make_room(Handwriting& hand, const std::vector<double>& room) {
  const std::vector<double> widths = widths_of_parts(hand);
  std::vector<double> moved(widths.size());
  double right = 0;  // Of the part before.
  int word = -1;
  for (std::size_t i = 0, g = 0; i < widths.size(); ++i) {
    while (hand.glyphs[g].part != static_cast<int>(i)) ++g;
    const Glyph& first = hand.glyphs[g];
    const double left = i == 0 ? 0 : right + (first.word != word ? word_space : letter_space);
    const double spare = std::max(0.0, room[i] - widths[i]);
    const bool begins_word = first.word != word;
    const bool ends_word =
        i + 1 == widths.size() ||
        std::ranges::find(hand.glyphs, static_cast<int>(i + 1), &Glyph::part)->word != first.word;
    const double share = begins_word == ends_word ? 0.5 : begins_word ? 1 : 0;
    moved[i] = left + spare * share - first.x;
    right = left + widths[i] + spare;
    word = first.word;
  }
  for (Glyph& glyph : hand.glyphs) glyph.x += moved[glyph.part];
  hand.width = right;
}

/// Whether a run of the line has letters of its word on either side, as the i of "driver".
bool inside_a_word(const Handwriting& hand, int part) {
  const int word = std::ranges::find(hand.glyphs, part, &Glyph::part)->word;
  bool before = false;
  bool after = false;
  for (const Glyph& glyph : hand.glyphs) {
    if (glyph.word != word) continue;
    before = before || glyph.part < part;
    after = after || glyph.part > part;
  }
  return before && after;
}

Form form_of(const Handwriting& hand, int part) {
  return std::ranges::find(hand.glyphs, part, &Glyph::part)->form;
}

/// Makes the blanks of a run as wide, together, as `width`.
void narrow_blanks(Handwriting& hand, int part, double width) {
  const auto count = std::ranges::count(hand.glyphs, part, &Glyph::part);
  const double each = std::max(
      0.0, (width - letter_space * static_cast<double>(count - 1)) / static_cast<double>(count));
  std::optional<double> x;
  for (Glyph& glyph : hand.glyphs) {
    if (glyph.part != part) continue;
    glyph.x = x ? *x : glyph.x;
    glyph.width = each;
    x = glyph.x + each + letter_space;
  }
}

/// A line that takes turns in one place with `others`, as a blank with what is written in it: each
/// run of one form takes the room of the widest in its place, when the lines have the same words
/// and runs, so that what they share stands still from one to the next. A blank inside a word
/// is only as wide as what is written in it, which then joins the rest of its word: the class
/// copies "driver", not "dr i ver".
Handwriting compose(std::string_view line, const std::vector<std::string>& others) {
  Handwriting hand = compose(line);
  if (hand.glyphs.empty() || others.empty()) return hand;
  std::vector<double> room = widths_of_parts(hand);
  // The widest of what is written in each place, where some line writes: an i takes no width.
  std::vector<std::optional<double>> written(room.size());
  std::vector<bool> blank(room.size());  // Where some line has a blank.
  const auto take_in = [&](const Handwriting& beside) {
    if (beside.parts_of_words != hand.parts_of_words) return;
    const std::vector<double> widths = widths_of_parts(beside);
    for (std::size_t i = 0; i < room.size(); ++i) {
      room[i] = std::max(room[i], widths[i]);
      if (form_of(beside, static_cast<int>(i)) == Form::blank) {
        blank[i] = true;
      } else {
        written[i] = std::max(written[i].value_or(0), widths[i]);
      }
    }
  };
  take_in(hand);
  for (const std::string& other : others) take_in(compose(other));
  // The lines share their words and runs, so what lies inside a word in one does in all.
  for (std::size_t i = 0; i < room.size(); ++i) {
    const int part = static_cast<int>(i);
    if (!blank[i] || !written[i] || !inside_a_word(hand, part)) continue;
    room[i] = *written[i];
    if (form_of(hand, part) == Form::blank) narrow_blanks(hand, part, room[i]);
  }
  make_room(hand, room);
  return hand;
}

/// The guides of letters to trace or to be written by the pencil, with where their strokes begin.
struct Guides {
  std::vector<Stroke> strokes;
  std::vector<Point> starts;        ///< Where each letter begins: its first stroke.
  std::vector<Point> later_starts;  ///< Where each of its other strokes begins.
  /// The first and the second stroke of a letter whose second begins where its first does, as
  /// in 4 and 5: one dot cannot say which comes first, so they are numbered.
  std::vector<std::pair<Stroke, Stroke>> shared_starts;
  /// A letter by itself with more marks to begin at than its dot, as i, k and t: from the back
  /// of the room a ring is a green dot too, so each mark is numbered, in the order of its
  /// strokes. In a word, the letters stand too close for numbers that could not be read as
  /// those of the letter beside.
  struct Numbered {
    std::vector<Point> marks;
    std::vector<Stroke> strokes;
  };
  std::vector<Numbered> numbered;
};

/// Handwriting in its place on the stage.
struct Page {
  double scale;
  Rect lines;  ///< From the top line to the bottom one.
  std::vector<Stroke> models, written;
  /// For each stroke that the pencil writes, whether it is a letter written into a word whose
  /// other letters are given, "*m*ango": that letter is the answer, and stays picked out.
  std::vector<bool> picked;
  Guides traced;
  /// Under what the pencil writes, until it has written all: a small nib would leave them
  /// showing round finished letters.
  Guides to_write;
  std::vector<Rect> blanks;

  double y_of(double height) const { return lines.y + (ruling::top - height) * scale; }
};

/// Spare width parts letters that would crowd, and the rest is shared out between the words and
/// the two ends of the line.
Page lay_out(const Handwriting& hand, double scale, Rect box) {
  Page page{scale, Rect::around(box.centre(), {box.width, (ruling::top - hand.bottom) * scale})};
  std::vector<int> spaces_before(hand.glyphs.size());  // Between letters of a word.
  for (std::size_t i = 1; i < hand.glyphs.size(); ++i) {
    const bool of_one_word = hand.glyphs[i].word == hand.glyphs[i - 1].word;
    spaces_before[i] = spaces_before[i - 1] + (of_one_word ? 1 : 0);
  }
  const int spaces = spaces_before.empty() ? 0 : spaces_before.back();
  double spare = box.width - hand.size().width * scale;
  // Only letters that the class traces keep their dots: what the pencil writes loses its guides
  // once written, and then stands as a word should, its letters close together.
  const bool traced = std::ranges::any_of(
      hand.glyphs, [](const Glyph& glyph) { return glyph.form == Form::traced; });
  const double wanted = traced ? std::max(0.0, least_letter_space - letter_space * scale) : 0;
  // Half of it at most, so that a long word still keeps clear of the ends of its lines.
  const double wider = spaces == 0 ? 0 : std::clamp(spare / 2 / spaces, 0.0, wanted);
  spare = (spare - wider * spaces) / (hand.words + 1);
  std::optional<int> blank_word;  // The word of the glyph before, if that was a blank.
  std::set<int> words_with_given_letters;
  for (const Glyph& glyph : hand.glyphs) {
    if (glyph.form == Form::model) words_with_given_letters.insert(glyph.word);
  }
  for (std::size_t g = 0; g < hand.glyphs.size(); ++g) {
    Glyph glyph = hand.glyphs[g];
    const double left = box.x + (page_margin + glyph.x) * scale + spare * (glyph.word + 1) +
                        wider * spaces_before[g];
    const bool follows_blank = blank_word == glyph.word;
    blank_word = glyph.form == Form::blank ? std::optional<int>{glyph.word} : std::nullopt;
    if (glyph.form == Form::blank) {
      // A blank as narrow as an i still leaves a box to see, within the spaces beside it.
      const double width = std::max(glyph.width, letter_space);
      const Rect room = Rect{left - (width - glyph.width) / 2 * scale, page.lines.y, width * scale,
                             page.lines.height}
                            .inset(-8 * scale);
      // Blanks side by side in one word are one box: the place of one number or word.
      if (follows_blank) {
        Rect& box_before = page.blanks.back();
        box_before.width = room.right() - box_before.x;
      } else {
        page.blanks.push_back(room);
      }
      continue;
    }
    Guides& guides = glyph.form == Form::written ? page.to_write : page.traced;
    for (Stroke& stroke : glyph.strokes) {
      for (Point& point : stroke) point = {left + point.x * scale, page.y_of(point.y)};
      (glyph.form == Form::model ? page.models : guides.strokes).push_back(stroke);
      if (glyph.form == Form::written) {
        page.written.push_back(stroke);
        page.picked.push_back(words_with_given_letters.contains(glyph.word));
      }
    }
    if (glyph.form != Form::model && !glyph.strokes.empty()) {
      const std::vector<Stroke>& strokes = glyph.strokes;
      const bool alone = std::ranges::count(hand.glyphs, glyph.word, &Glyph::word) == 1;
      guides.starts.push_back(strokes.front().front());
      std::vector<Point> marks{strokes.front().front()};
      for (std::size_t i = 1; i < strokes.size(); ++i) {
        const Point off = strokes[i].front() - strokes.front().front();
        if (i == 1 && std::hypot(off.x, off.y) < pen_width * scale) {
          guides.shared_starts.emplace_back(strokes[0], strokes[1]);
        } else if (alone) {
          // In a word, each letter shows only where it begins: the rings of its later strokes,
          // beside the dots of the letters round it, would crowd into a row of marks that no
          // child could tell apart.
          guides.later_starts.push_back(strokes[i].front());
          marks.push_back(strokes[i].front());
        }
      }
      if (alone && marks.size() > 1) {
        guides.numbered.push_back(
            {std::move(marks), {guides.strokes.end() - strokes.size(), guides.strokes.end()}});
      }
    }
  }
  return page;
}

Path path_of(const std::vector<Stroke>& strokes) {
  Path path;
  for (const Stroke& stroke : strokes) {
    path.move_to(stroke.front());
    for (std::size_t i = 1; i < stroke.size(); ++i) path.line_to(stroke[i]);
  }
  return path;
}

void draw_ruling(Painter& painter, const Page& page) {
  // A soft place on the lines: dashes would say that something can be dropped there. It is pale
  // enough for the lines to show through as clearly as they do on the page, with a rim to be seen.
  for (const Rect& blank : page.blanks) {
    painter.fill(Path::rounded(blank, 8), theme::write_in);
    painter.stroke(Path::rounded(blank.inset(1.5), 7), {blank_rim, 3});
  }
  for (const double height : {ruling::top, ruling::middle, ruling::base, ruling::bottom}) {
    const double y = page.y_of(height);
    if (y > page.lines.bottom() + 1) continue;
    painter.stroke(Path::line({page.lines.x, y}, {page.lines.right(), y}),
                   {rule, height == ruling::base ? 2 : 1.2, height == ruling::middle ? 5.0 : 0});
  }
}

/// An arrowhead near the start of a stroke, which shows which way it goes. It passes on beyond
/// the dot of another stroke that lies there, as where the stem of a g sets off above the start
/// of its bowl: the two would read as one green mark that says to go down first. Two strokes
/// that set off from one dot, as in a 4, have theirs further on, where they have parted.
void draw_direction(Painter& painter, const Page& page, const Stroke& stroke,
                    const std::vector<Point>& dots, double clearance, bool shared) {
  const double scale = page.scale;
  const double length = length_of(stroke);
  if (length < 40 * scale) return;
  const double head = 16 * scale;
  const auto crowds = [&](Point at) {
    return std::ranges::any_of(dots, [&](Point dot) {
      const bool own = std::hypot(dot.x - stroke.front().x, dot.y - stroke.front().y) < 1;
      return !own && std::hypot(dot.x - at.x, dot.y - at.y) < clearance;
    });
  };
  // Pointed, so that it reads its way at any slant.
  const auto head_at = [&](double along) {
    const Point tip = beginning_of(stroke, along).back();
    const Point tail = beginning_of(stroke, along - head).back();
    const Point side = Point{tip.y - tail.y, tail.x - tip.x} * 0.32;
    return std::vector<Point>{tip, tail + side, tail - side};
  };
  double along = (shared ? 60 : 36) * scale;
  while (along + 4 * scale < length - head && std::ranges::any_of(head_at(along), crowds)) {
    along += 4 * scale;
  }
  painter.fill(path_of({head_at(along)}), start);
}

double distance_to(const Stroke& stroke, Point at) {
  double least = std::hypot(at.x - stroke.front().x, at.y - stroke.front().y);
  for (std::size_t i = 1; i < stroke.size(); ++i) {
    const Point along = stroke[i] - stroke[i - 1];
    const Point off = at - stroke[i - 1];
    const double squared = along.x * along.x + along.y * along.y;
    const double t =
        squared == 0 ? 0 : std::clamp((off.x * along.x + off.y * along.y) / squared, 0.0, 1.0);
    const Point near = stroke[i - 1] + along * t;
    least = std::min(least, std::hypot(at.x - near.x, at.y - near.y));
  }
  return least;
}

/// Numbers each mark of a letter that has more than one place to begin, in the order of its
/// strokes. Each stands beside its mark, on the page, where it touches no band, line or mark of
/// any letter, nor another number, and keeps further from the letters beside its own, so that
/// it is not read as theirs. It keeps to the upper left of its mark where it can, as a number
/// before what it counts is read, and goes round it until it finds room. Where none is clear,
/// as between small letters close together, the line has no numbers.
void number_marks(Painter& painter, const Page& page, const Guides& guides, double radius,
                  const Font& font) {
  const double scale = page.scale;
  const double band = std::max(least_guide, guide_width * scale) / 2;
  const double clear = std::max(2.0, 2 * scale);
  const double half = font.size * 0.42;                 // Of a digit's box, round its middle.
  std::vector<std::pair<const Stroke*, double>> lines;  // And how far each reaches to either side.
  for (const Guides* each : {&page.traced, &page.to_write}) {
    for (const Stroke& stroke : each->strokes) lines.emplace_back(&stroke, band);
  }
  for (const Stroke& stroke : page.models) lines.emplace_back(&stroke, pen_width * scale / 2);
  std::vector<Point> marks;
  for (const Guides* each : {&page.traced, &page.to_write}) {
    marks.insert(marks.end(), each->starts.begin(), each->starts.end());
    marks.insert(marks.end(), each->later_starts.begin(), each->later_starts.end());
  }
  // What is drawn outside the page is cut off.
  const Rect room = page.lines.inset(half, half - page_margin * scale);
  std::vector<Point> placed;
  std::vector<std::string> digits;
  // How far a number there lies from touching anything, or less than nothing where it does.
  const auto space_at = [&](const Guides::Numbered& letter, Point centre) {
    double space = std::min(
        {centre.x - room.x, room.right() - centre.x, centre.y - room.y, room.bottom() - centre.y});
    for (const auto& [stroke, reach] : lines) {
      const bool own = std::ranges::find(letter.strokes, *stroke) != letter.strokes.end();
      space = std::min(space,
                       distance_to(*stroke, centre) - reach - half - clear - (own ? 0 : 2 * half));
    }
    for (const Point& mark : marks) {
      space =
          std::min(space, std::hypot(centre.x - mark.x, centre.y - mark.y) - radius - half - clear);
    }
    for (const Point& other : placed) {
      space = std::min(space, std::hypot(centre.x - other.x, centre.y - other.y) - 2 * half);
    }
    return space;
  };
  // Turns from the upper left, first upwards and then downwards, in eighths and sixteenths.
  constexpr double turns[] = {45,   0,    90,    -45,   135,   -90,   180,    -135,
                              22.5, 67.5, -22.5, 112.5, -67.5, 157.5, -112.5, -157.5};
  for (const Guides::Numbered& letter : guides.numbered) {
    for (std::size_t i = 0; i < letter.marks.size(); ++i) {
      const Point mark = letter.marks[i];
      Point best;
      double most = -1e9;
      for (const double away : {radius + clear + half, radius + 2 * clear + 1.6 * half}) {
        for (const double turn : turns) {
          const double angle = (180 - turn) * std::numbers::pi / 180;
          const Point centre = mark + Point{std::cos(angle), -std::sin(angle)} * away;
          const double space = space_at(letter, centre);
          if (space > most) {
            most = space;
            best = centre;
          }
          if (space >= 0) break;
        }
        if (most >= 0) break;
      }
      // Numbers that would touch the letters, or stand as near another letter as their own,
      // would muddle more than they tell.
      if (most < 0) return;
      placed.push_back(best);
      digits.push_back(std::to_string(i + 1));
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    painter.text(digits[i], placed[i] + Point{-font.size * 0.3, font.size * 0.35}, font, start);
  }
}

void draw_guides(Painter& painter, const Page& page, const Guides& guides) {
  if (guides.strokes.empty()) return;
  const Path path = path_of(guides.strokes);
  painter.stroke(path, {guide, std::max(least_guide, guide_width * page.scale)});
  painter.stroke(path,
                 {dashes, std::max(least_dashes, 3.6 * page.scale), std::max(5.0, 7 * page.scale)});
  // A letter sets off from its green dot, so that there is one way to begin; each stroke after
  // the first begins at a green ring.
  const double radius = std::max(least_start, pen_width / 2 * page.scale);
  std::vector<Point> dots = guides.starts;
  dots.insert(dots.end(), guides.later_starts.begin(), guides.later_starts.end());
  for (const Stroke& stroke : guides.strokes) {
    const bool shared = std::ranges::any_of(guides.shared_starts, [&](const auto& pair) {
      return pair.first == stroke || pair.second == stroke;
    });
    draw_direction(painter, page, stroke, dots, 2 * radius + 2 * page.scale, shared);
  }
  for (const Point& at : guides.starts) painter.fill(Path::circle(at, radius), start);
  // The ring lies within the dot's bounds, so that the pencil's ink covers it as it writes.
  const double ring = std::max(2.0, 3 * page.scale);
  for (const Point& at : guides.later_starts) {
    painter.fill(Path::circle(at, radius), theme::white);
    painter.stroke(Path::circle(at, radius - ring / 2), {start, ring});
  }
  const Font font{std::max(14.0, 22 * page.scale), true};
  number_marks(painter, page, guides, radius, font);
  // Each number stands beside its stroke's arrow, on the side away from the other stroke.
  for (const auto& [first, second] : guides.shared_starts) {
    const auto number = [&](const Stroke& stroke, const Stroke& other, std::string_view digit) {
      const Point at = beginning_of(stroke, 40 * page.scale).back();
      const Point there = beginning_of(other, 40 * page.scale).back();
      const Point way = at - stroke.front();
      const double length = std::max(1e-6, std::hypot(way.x, way.y));
      Point side = Point{-way.y, way.x} * (1 / length);
      const Point apart = at - there;
      if (side.x * apart.x + side.y * apart.y < 0) side = side * -1;
      // Not above the top line, where the page ends.
      if ((at + side * (font.size * 0.9)).y < page.lines.y) side = side * -1;
      const Point centre = at + side * (font.size * 0.9);
      painter.text(digit, centre + Point{-font.size * 0.3, font.size * 0.35}, font, start);
    };
    number(first, second, "1");
    number(second, first, "2");
  }
}

void draw_pencil(Painter& painter, Point tip) {
  // A band across the pencil, between two shares of its length, which leans to the upper right.
  const auto band = [&](double from, double to, Colour colour) {
    const auto edge = [&](double along, double side) {
      const double across = side * 0.12 * std::min(1.0, along / 0.25);
      return tip + (Point{0.6, -0.8} * along + Point{0.8, 0.6} * across) * pencil_size;
    };
    painter.fill(path_of({{edge(from, -1), edge(to, -1), edge(to, 1), edge(from, 1)}}), colour);
  };
  band(0, 0.25, {0xF3C98B});
  band(0, 0.1, theme::ink);
  band(0.25, 0.8, {0xFF822D});
  band(0.8, 0.87, {0xD3D3D3});
  band(0.87, 1, {0xF92F60});
}

/// How far the pencil goes, with its lifts between the strokes.
double journey(const std::vector<Stroke>& strokes, double scale) {
  double length = 0;
  for (const Stroke& stroke : strokes) length += length_of(stroke) + lift * scale;
  return std::max(0.0, length - lift * scale);
}

/// One stroke, and the lift that takes the pencil on to the next.
struct Leg {
  Stroke stroke;
  Point next;
  double hop;
  double nib;
  Colour colour;

  double length() const { return length_of(stroke) + hop; }

  Rect reach() const {
    Rect ink = Rect::around(next, {nib, nib});
    for (const Point point : stroke) ink = ink | Rect::around(point, {nib, nib});
    return ink | ink.moved({pencil_size * 0.7, -pencil_size * 0.9});
  }

  void operator()(Painter& painter, const Look& look) const {
    if (look.progress <= 0) return;
    const double along = look.progress * length();
    const Stroke done = beginning_of(stroke, along);
    painter.stroke(path_of({done}), {colour, nib});
    if (look.progress >= 1) return;
    const double lifted = along - length_of(stroke);
    draw_pencil(painter, done.back() + (next - done.back()) * (lifted > 0 ? lifted / hop : 0));
  }
};

/// Each stroke is a figure with its own share of the motion, so only one at a time is repainted.
void put_written(const Spot& spot, const Page& page, const Motion& pace) {
  const std::vector<Stroke>& strokes = page.written;
  const double whole = journey(strokes, page.scale);
  double before = 0;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const bool is_last = i + 1 == strokes.size();
    const Leg leg{strokes[i], is_last ? strokes[i].back() : strokes[i + 1].front(),
                  is_last ? 0 : lift * page.scale, pen_width * page.scale,
                  page.picked[i] ? theme::accent : theme::teal};
    Motion turn = pace;
    turn.pose = [=, length = leg.length()](double t) {
      const double all = pace.pose ? pace.pose(t).progress : 1;
      return Pose{.progress = all < 1 ? std::clamp((all * whole - before) / length, 0.0, 1.0) : 1};
    };
    spot.put({.role = Symbol::Role::graphic, .floats = true, .figure = Figure{leg.reach(), leg}},
             {}, turn);
    before += leg.length();
  }
}

}  // namespace

bool can_write(std::string_view line) {
  const auto known = [](const Glyph& glyph) {
    return glyph.form == Form::blank || !glyph.strokes.empty();
  };
  const Handwriting hand = compose(line);
  return !hand.glyphs.empty() && std::ranges::all_of(hand.glyphs, known);
}

Piece writing(std::string_view line, const Motion& pace, const std::vector<std::string>& others) {
  const auto hand = std::make_shared<const Handwriting>(compose(line, others));
  const auto measure = [hand](const Style& style, double) {
    const double scale = style.picture / picture_size;
    return Size{hand->size().width * scale, hand->size().height * scale};
  };
  const auto place = [hand, pace](const Spot& spot, const Style& style, Rect box) {
    Page laid = lay_out(*hand, style.picture / picture_size, box);
    // Set in orange, every letter that the pencil writes is an answer to see, as the letters
    // of a word whose other letters are given are.
    if (style.ink.rgb == theme::accent.rgb) laid.picked.assign(laid.picked.size(), true);
    const auto page = std::make_shared<const Page>(std::move(laid));
    const Rect extent = page->lines.inset(0, -page_margin * page->scale);
    // The pencil goes over the page for many seconds, and its dashes and guides cost much more to
    // draw again than to copy.
    static std::uint64_t pages_laid_out = 0;
    const auto still = [page, extent, key = "writing " + std::to_string(++pages_laid_out)](
                           Painter& painter, const Look&) {
      painter.kept(key, extent, [&](Painter& on) {
        draw_ruling(on, *page);
        draw_guides(on, *page, page->traced);
        on.stroke(path_of(page->models), {theme::teal, pen_width * page->scale});
      });
    };
    spot.put(Figure{extent, still, hand->plain, 2 * ruling::middle * page->scale});
    if (!page->to_write.strokes.empty()) {
      Motion until_written = pace;
      until_written.pose = [pace](double t) {
        // Whole or none, so that it is painted again once only.
        return Pose{.opacity = !pace.pose || pace.pose(t).progress >= 1 ? 0.0 : 1.0};
      };
      spot.put({.role = Symbol::Role::graphic,
                .floats = true,
                .figure = Figure{extent,
                                 [page](Painter& painter, const Look&) {
                                   draw_guides(painter, *page, page->to_write);
                                 }}},
               {}, until_written);
    }
    put_written(spot, *page, pace);
  };
  return {measure, place, {.widens = true, .pictorial = true}};
}

Motion steady_hand(std::string_view line, int delay) {
  const double length = journey(lay_out(compose(line), 1, {}).written, 1);
  return motions::progress(Motion::Clock::age, static_cast<int>(length / drawn_in_a_tick) + 1,
                           delay);
}

}  // namespace tolva::scene
