#include "scene/text.hpp"

#include <array>
#include <cctype>
#include <limits>
#include <mutex>

namespace tolva::scene {
namespace {

/// A word, or as much of one as is in one colour.
struct Run {
  std::string text;
  bool picked = false;
  char before = 0;  ///< ' ' or '\n' if it begins a word.
};

struct SetRun {
  std::string text;
  bool picked;
  double x;
  double width = 0;
  bool roomy = false;  ///< A lone mark within its line, given room for its plate before the space.
};

struct SetLine {
  std::vector<SetRun> runs;
  double width = 0;
  std::size_t first = 0;  ///< The run that it begins with.
};

using SetLines = std::vector<SetLine>;

double widest(const SetLines& lines) {
  return std::ranges::max(lines, {}, &SetLine::width).width;
}

std::vector<Run> split(std::string_view words) {
  std::vector<Run> runs(1);
  for (const char c : words) {
    const bool picked = runs.back().picked;
    if (c == '*') {
      runs.push_back({.picked = !picked});
    } else if (c == ' ' || c == '\n') {
      runs.push_back({.picked = picked, .before = c});
    } else {
      runs.back().text += c;
    }
  }
  while (runs.size() > 1 && runs.back().text.empty()) runs.pop_back();
  return runs;
}

/// A bar under the words from `x`, below the letters that sit on the line, as thick as a pupil's
/// pencil line looks from the back of the class.
void underline(Painter& painter, double x, double width, double baseline, Font font) {
  const double thickness = std::max(2.0, font.size * 0.085);
  painter.fill(Path::rounded({x, baseline + font.size * 0.16, width, thickness}, thickness / 2),
               theme::accent);
}

bool is_mark(std::string_view text) {
  return text == "." || text == "," || text == "?" || text == "!";
}

/// Whether a picked run is a full stop, comma, question mark or exclamation mark by itself, as
/// where a slide marks the end of each sentence. Such a mark is too small to be seen picked out
/// by its colour alone from the back of a room, so it stands on a plate.
bool is_lone_mark(const SetRun& run) {
  return run.picked && is_mark(run.text);
}

bool is_tall_mark(const SetRun& run) {
  return run.text == "?" || run.text == "!";
}

/// How much larger a lone full stop or comma is drawn than the words beside it, about its middle.
constexpr double lone_mark_growth = 1.35;
/// How far, in its size, a lone mark on its plate that ends its line stands off from the word
/// before it: far enough that the plate clears the last letter, the stem of an a or the tail of a
/// y, which would otherwise seem to be marked with it.
constexpr double lone_mark_offset = 0.17;
/// How wide the plate of a full stop or comma is, in its size, and how narrow it may be within a
/// line.
constexpr double round_plate = 0.62;
constexpr double least_plate = 0.5;

/// Where a lone mark stands off its own place, and where and how wide its plate is. One that ends
/// its line stands off the word before it. One within the line, such as the comma of a list or
/// the mark that ends a sentence before the next, stands in the middle of a plate that begins
/// where the mark would, and the word after it begins a whole space after the plate, so that
/// "Rafi, please" does not read as one word with the plate in its gap. A mark that a letter
/// follows with no space, as a closing quote, keeps its place, and its plate reaches as far as
/// that letter, but no less than half the type's size wide.
struct MarkPlace {
  double offset = 0;        ///< Of the mark.
  double plate_offset = 0;  ///< Of the middle of its plate, from the middle of the mark's place.
  double plate_width = 0;
};

/// How much wider than the mark itself the room of a lone mark within its line is.
double room_for_plate(double mark_width, double size) {
  return std::max(0.0, round_plate * size - mark_width);
}

MarkPlace place_of(const SetRun& run, const SetLine& line, double size) {
  const double round = round_plate * size;
  if (&run == &line.runs.back()) return {lone_mark_offset * size, lone_mark_offset * size, round};
  if (run.roomy) {
    const double middle = room_for_plate(run.width, size) / 2;
    return {middle, middle, round};
  }
  const SetRun& next = *(&run + 1);
  const double width = std::max(std::min(round, next.x - run.x), least_plate * size);
  return {0, (width - run.width) / 2, width};
}

/// The plate behind a lone mark whose advance begins at `left`, on `baseline`: round behind a
/// full stop or comma, upright behind a question or exclamation mark. Its room is the line's,
/// and the words keep their places when it comes: so it is no wider than a mark and the spaces
/// beside it, and clear of the tail of a y or the hook of an r before it.
Rect plate_behind(const SetRun& run, MarkPlace place, double left, double baseline, double size) {
  const bool tall = is_tall_mark(run);
  const double height = tall ? 1.05 * size : place.plate_width;
  const Point centre{left + run.x + run.width / 2 + place.plate_offset,
                     baseline - (tall ? 0.36 : 0.12) * size};
  return Rect::around(centre, {place.plate_width, height});
}

bool is_figure(std::string_view plain) {
  const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
  return plain.size() == 1 || (plain.size() <= 3 && std::ranges::all_of(plain, digit));
}

/// What setting a paragraph's words depends on.
struct Measure {
  const Ruler* ruler = nullptr;
  double type = 0;
  double width = std::numeric_limits<double>::quiet_NaN();  // So that no empty place matches.
  bool bold = false;
  bool wraps = false;
  bool by_sentence = false;
  bool big_figures = false;
  bool underlines = false;
  bool operator==(const Measure&) const = default;
};

class Paragraph {
 public:
  explicit Paragraph(std::string words) : runs_(split(words)), plain_(std::move(words)) {
    std::erase(plain_, '*');
  }

  /// A layout asks the same words their size many times over, at a few widths.
  Size measure(const Style& style, double width) const {
    const Measure asked{.ruler = style.ruler,
                        .type = style.type,
                        .width = width,
                        .bold = style.bold,
                        .wraps = style.wraps,
                        .by_sentence = style.by_sentence,
                        .big_figures = style.big_figures,
                        .underlines = style.underlines};
    const std::scoped_lock lock(measured_guard_);
    for (const auto& [was, got] : measured_) {
      if (was == asked) return got;
    }
    const Size got = size(style, set(style, width));
    measured_[next_measured_++ % measured_.size()] = {asked, got};
    return got;
  }

  /// Whether it has more than one sentence or line.
  bool reads() const {
    for (std::size_t run = 1; run < runs_.size(); ++run) {
      if (runs_[run].before != 0 && begins_sentence(run)) return true;
    }
    return false;
  }

  /// The words, and behind them a plate for each lone mark that is picked out; each plate is a
  /// figure of its own, so that it may reach beyond the words' box and be painted again there.
  /// A mark that is a text by itself, set large to show what it looks like, is large enough as it
  /// is; and a question or exclamation mark by itself stands for something, such as an answer
  /// still hidden in a table, rather than ending the words before it.
  std::vector<Figure> figures(const Style& style, Rect room) const {
    const bool plates = has_plates(style);
    SetLines lines = set(style, room.width + 0.5);
    Rect box = Rect::around(room.centre(), size(style, lines));
    if (style.left) box.x = room.x;
    const Font font = font_for(style);
    const auto line_left = [box, left = style.left](const SetLine& line) {
      return left ? box.x : box.centre().x - line.width / 2;
    };
    const auto first_baseline = [box, font] {
      return box.y + font.size * theme::line_height / 2 + font.size * 0.33;
    };

    std::vector<Figure> all;
    double plate_baseline = first_baseline();
    for (const SetLine& line : lines) {
      for (const SetRun& run : line.runs) {
        if (!plates || !is_lone_mark(run)) continue;
        const Rect plate = plate_behind(run, place_of(run, line, font.size), line_left(line),
                                        plate_baseline, font.size);
        all.push_back({.box = plate, .draw = [plate](Painter& painter, const Look&) {
                         painter.fill(Path::rounded(plate, plate.width / 2), theme::pale_accent);
                       }});
      }
      plate_baseline += font.size * theme::line_height;
    }

    // A lone mark on its plate is drawn in the colour of a mark, and larger if it is low, rather
    // than underlined.
    auto draw = [lines = std::move(lines), line_left, first_baseline, font, plates, ink = style.ink,
                 underlines = style.underlines](Painter& painter, const Look&) {
      double baseline = first_baseline();
      for (const SetLine& line : lines) {
        const double x = line_left(line);
        for (const SetRun& run : line.runs) {
          const bool plated = plates && is_lone_mark(run);
          const bool bold = run.picked && (!underlines || plated);
          const double grown = plated && !is_tall_mark(run) ? lone_mark_growth : 1;
          const double off = plated ? place_of(run, line, font.size).offset : 0;
          painter.text(run.text, {x + run.x + off - (grown - 1) * run.width / 2, baseline},
                       {font.size * grown, font.bold || bold}, bold ? theme::accent : ink);
          if (run.picked && underlines && !plated) {
            underline(painter, x + run.x, run.width, baseline, font);
          }
        }
        baseline += font.size * theme::line_height;
      }
    };
    all.push_back({.box = box, .draw = std::move(draw), .text = plain_, .type_size = font.size});
    return all;
  }

 private:
  bool set_large(const Style& style) const { return style.big_figures && is_figure(plain_); }

  bool has_plates(const Style& style) const {
    return !set_large(style) && plain_ != "?" && plain_ != "!";
  }

  Font font_for(const Style& style) const {
    if (set_large(style)) return {style.type * 1.5, true};
    return {style.type, style.bold};
  }

  Size size(const Style& style, const SetLines& lines) const {
    return {widest(lines),
            static_cast<double>(lines.size()) * font_for(style).size * theme::line_height};
  }

  bool begins_sentence(std::size_t run) const {
    if (run == 0) return false;
    const std::string& last = runs_[run - 1].text;
    return runs_[run].before == '\n' || last.ends_with('.') || last.ends_with('!') ||
           last.ends_with('?');
  }

  /// Lines break between sentences, unless that takes more of them. Then the lines from one that
  /// begins a sentence to the next are made as even as so many lines can be, so that the last of
  /// them is not left with a word alone.
  SetLines set(const Style& style, double width) const {
    SetLines by_words = filled(style, width, false, 0, runs_.size());
    if (by_words.size() == 1) return by_words;
    SetLines by_sentences = filled(style, width, true, 0, runs_.size());
    const bool by_sentence = by_sentences.size() <= by_words.size();
    SetLines lines = by_sentence ? std::move(by_sentences) : std::move(by_words);
    if (!style.wraps) return lines;

    SetLines even;
    for (auto first = lines.begin(); first != lines.end();) {
      const auto last = std::find_if(
          first + 1, lines.end(), [&](const SetLine& line) { return begins_sentence(line.first); });
      const std::size_t end = last == lines.end() ? runs_.size() : last->first;
      std::ranges::move(evened(style, by_sentence, SetLines(first, last), end),
                        std::back_inserter(even));
      first = last;
    }
    return even;
  }

  /// The same runs as `lines`, up to run `to`, in as many lines, but as narrow as that many can
  /// be: a narrower measure takes words from the widest line to the next. Then the lines above
  /// and below the widest are made as even among themselves.
  SetLines evened(const Style& style, bool by_sentence, SetLines lines, std::size_t to) const {
    if (lines.size() < 2) return lines;
    for (;;) {
      SetLines narrower = filled(style, widest(lines) - 0.5, by_sentence, lines.front().first, to);
      if (narrower.size() != lines.size() || widest(narrower) >= widest(lines)) break;
      lines = std::move(narrower);
    }
    const auto wide = std::ranges::max_element(lines, {}, &SetLine::width);
    SetLines even = evened(style, by_sentence, SetLines(lines.begin(), wide), wide->first);
    even.push_back(*wide);
    std::ranges::move(evened(style, by_sentence, SetLines(wide + 1, lines.end()), to),
                      std::back_inserter(even));
    return even;
  }

  /// Whether run `at` begins the word after "a", "an" or "the", which a line does not part from
  /// it ("They sit on the / leaves").
  bool follows_article(std::size_t at) const {
    if (at == 0 || runs_[at].before != ' ') return false;
    const Run& before = runs_[at - 1];
    if (at - 1 != 0 && before.before == 0) return false;
    std::string word = before.text;
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word == "a" || word == "an" || word == "the";
  }

  /// Runs `from` to `to`, each line taking as many words as fit.
  SetLines filled(const Style& style, double width, bool by_sentence, std::size_t from,
                  std::size_t to) const {
    const Font font = font_for(style);
    // A lone mark picked out is measured in the weight of its line, so that the line does not
    // move when its marks come.
    const auto width_of = [&](const Run& run, std::string_view text) {
      const bool bold = run.picked && !style.underlines && !is_mark(run.text);
      return style.ruler->width(text, {font.size, font.bold || bold});
    };
    // How much has to stay on one line with the word that `run` begins.
    const auto unbroken = [&](std::size_t run) {
      const bool whole_sentence = by_sentence && begins_sentence(run);
      double needed = 0;
      do {
        const Run& each = runs_[run];
        needed += width_of(each, each.text) + (each.before != 0 ? width_of(each, " ") : 0);
      } while (++run != to && (runs_[run].before == 0 ||
                               (whole_sentence && !begins_sentence(run)) || follows_article(run)));
      return needed;
    };

    // A lone mark on its plate within a line is given the plate's room before the space after it.
    const bool plates = has_plates(style);
    const auto room_after = [&](const SetLine& line) {
      if (!plates || line.runs.empty() || !is_lone_mark(line.runs.back())) return 0.0;
      return room_for_plate(line.runs.back().width, font.size);
    };

    SetLines lines{{.first = from}};
    for (std::size_t at = from; at != to; ++at) {
      const Run& run = runs_[at];
      // Between a mark and its closing star there is nothing to set.
      if (run.text.empty() && run.before == 0) continue;
      const double room = run.before == ' ' ? room_after(lines.back()) : 0;
      const bool breaks =
          at != from && (run.before == '\n' ||
                         (run.before == ' ' &&
                          ((style.by_sentence && begins_sentence(at)) ||
                           (style.wraps && lines.back().width + room + unbroken(at) > width))));
      if (breaks) lines.push_back({.first = at});
      SetLine& line = lines.back();
      double space = 0;
      if (run.before != 0 && !breaks && at != from) {
        space = width_of(run, " ") + room;
        if (room > 0) line.runs.back().roomy = true;
      }
      if (line.runs.empty() || line.runs.back().picked != run.picked) {
        line.runs.push_back({run.text, run.picked, line.width + space});
      } else {
        line.runs.back().text += space > 0 ? " " + run.text : run.text;
      }
      line.width += space + width_of(run, run.text);
      line.runs.back().width = line.width - line.runs.back().x;
    }
    return lines;
  }

  std::vector<Run> runs_;
  std::string plain_;
  mutable std::mutex measured_guard_;
  mutable std::array<std::pair<Measure, Size>, 8> measured_;
  mutable std::size_t next_measured_ = 0;
};

}  // namespace

Piece text(std::string words) {
  if (words.empty()) return {};
  const auto paragraph = std::make_shared<const Paragraph>(std::move(words));
  return {[=](const Style& style, double width) { return paragraph->measure(style, width); },
          [=](const Spot& spot, const Style& style, Rect box) {
            std::vector<Figure> figures = paragraph->figures(style, box);
            for (Figure& figure : figures) spot.put(std::move(figure));
          },
          {.reads = paragraph->reads()}};
}

Piece label(std::string words, Font font, Colour colour, Align align) {
  return styled(text(std::move(words)), [=](Style& style) {
    style = {.ruler = style.ruler,
             .type = font.size,
             .picture = style.picture,
             .wraps = true,
             .bold = font.bold,
             .left = align == Align::left,
             .by_sentence = style.by_sentence,
             .big_figures = false,
             .ink = colour};
  });
}

double size_to_fit(std::string_view words, Font font, double width, Ruler& ruler) {
  return std::min(font.size, width / ruler.width(words, {1, font.bold}));
}

Piece bold(const Piece& piece) {
  return styled(piece, [](Style& style) { style.bold = true; });
}

Piece coloured(const Piece& piece, Colour colour) {
  return styled(piece, [=](Style& style) { style.ink = colour; });
}

Piece flush_left(const Piece& piece) {
  return styled(piece, [](Style& style) { style.left = true; });
}

Piece underlined(const Piece& piece) {
  return styled(piece, [](Style& style) { style.underlines = true; });
}

Piece sentence_by_sentence(const Piece& piece) {
  return styled(piece, [](Style& style) { style.by_sentence = true; });
}

Piece zoomed(const Piece& piece, double factor) {
  return styled(piece, [=](Style& style) {
    style.type = std::max(theme::smallest_type, style.type * factor);
    style.picture *= factor;
  });
}

}  // namespace tolva::scene
