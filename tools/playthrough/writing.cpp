#include "playthrough/writing.hpp"

#include <algorithm>
#include <map>
#include <numeric>

#include "playthrough/identity.hpp"
#include "scene/theme.hpp"
#include "timeline/blank_painter.hpp"

namespace tolva::playthrough {
namespace {

constexpr std::string_view gap_mark = "____";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// Without the quotes and brackets that close it.
std::string_view without_closing(std::string_view text) {
  for (bool more = true; more;) {
    text = trimmed(text);
    more = false;
    for (const std::string_view closing : {"\u201D", "\u2019", "\"", "'", ")", "]"}) {
      if (text.ends_with(closing)) {
        text.remove_suffix(closing.size());
        more = true;
      }
    }
  }
  return text;
}

bool ends_a_sentence(std::string_view text) {
  text = without_closing(text);
  return text.ends_with('.') || text.ends_with('!') || text.ends_with('?') ||
         text.ends_with("\u2026");
}

/// A line with a gap in it that begins as a sentence does, with a capital letter and two words
/// or more, not all of them names, but does not end as one. A gap that answers a question or a
/// label before it, as in "Name: ____", is no part of a sentence.
bool is_unfinished_gap_sentence(std::string_view line) {
  const auto last_gap = line.rfind("__");
  if (last_gap == std::string_view::npos) return false;
  int words = 0;
  bool in_word = false;
  bool has_small_word = false;  // Or else it is a name, such as "Anis Kabir".
  for (const char c : line) {
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    if (letter && !in_word) {
      ++words;
      has_small_word = has_small_word || std::islower(static_cast<unsigned char>(c)) != 0;
    }
    in_word = letter || (in_word && c == '\'');
  }
  const auto first_letter = std::ranges::find_if(
      line, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  if (words < 2 || !has_small_word || first_letter == line.end() ||
      std::isupper(static_cast<unsigned char>(*first_letter)) == 0) {
    return false;
  }
  std::string_view before = without_closing(line.substr(0, line.find("__")));
  if (before.empty() || ends_a_sentence(before) || before.ends_with(':')) return false;
  return !ends_a_sentence(line);
}

/// Takes note of how a drawing without words or pictures is made.
class ShapeSketch : public BlankPainter {
 public:
  int fills = 0;
  std::vector<std::uint32_t> colours;  ///< Of the fills.
  std::vector<std::pair<Path, Pen>> strokes;

  void fill(const Path& path, Colour colour) override {
    if (path.steps.empty()) return;
    ++fills;
    colours.push_back(colour.rgb);
  }
  void stroke(const Path& path, const Pen& pen) override { strokes.emplace_back(path, pen); }
};

/// Where the ink of a line to write on, or of a dashed place to drop a word on, ends on the
/// right; none if the sight is neither.
std::optional<double> gap_end(const View::Sight& sight) {
  const Figure& figure = figure_of(sight);
  if (!figure.draw || !figure.text.empty() || !figure.picture.empty()) return {};
  ShapeSketch sketch;
  figure.draw(sketch, {*sight.clip, sight.mood, sight.progress});
  if (sketch.strokes.size() != 1 || sketch.strokes.front().second.colour.rgb != theme::teal.rgb) {
    return {};
  }
  const auto& [path, pen] = sketch.strokes.front();
  using enum Path::Verb;
  const bool is_line = sketch.fills == 0 && path.steps.size() == 2 && path.steps[0].verb == move &&
                       path.steps[1].verb == line &&
                       path.steps[0].points[0].y == path.steps[1].points[0].y;
  if (!is_line && (pen.dash <= 0 || sketch.fills != 1)) return {};
  if (!is_line) return sight.box.right();
  return std::max(sight.transform(path.steps[0].points[0]).x,
                  sight.transform(path.steps[1].points[0]).x);
}

/// What words stand on, if they stand on a key or on an answer that has filled a place.
struct Plate {
  Rect box;
  bool is_answer = false;
};

/// That, or else the words' own box.
Plate plate_under(const View::Sight& words, const Sights& sights) {
  Plate plate{words.box};
  for (const View::Sight& sight : sights) {
    const Figure& figure = figure_of(sight);
    const Rect box = sight.box;
    if (!figure.draw || !figure.text.empty() || !figure.picture.empty() ||
        !box.inset(-1).contains(words.box) || box.height > 2.5 * words.box.height) {
      continue;
    }
    ShapeSketch sketch;
    figure.draw(sketch, {*sight.clip, sight.mood, sight.progress});
    const auto is_answer = std::ranges::count(sketch.colours, theme::pale_right.rgb) > 0;
    const auto is_key = std::ranges::any_of(sketch.colours, [](std::uint32_t rgb) {
      return rgb == theme::yellow.rgb || rgb == theme::light_yellow.rgb;
    });
    if (!is_answer && !is_key) continue;
    if (plate.box == words.box || box.width * box.height < plate.box.width * plate.box.height) {
      plate = {box, is_answer};
    }
  }
  return plate;
}

struct Part {
  Rect box;
  std::string words;
  bool is_gap = false;
  double ink_end = box.right();
};

/// Parts of a sentence on one line, from left to right.
struct Line {
  std::vector<Part> parts;
  bool has_gap = false;
  Rect box;

  void add(const Part& part, bool is_gap) {
    parts.push_back(part);
    has_gap = has_gap || is_gap;
    box = box | part.box;
  }
  bool is_continuation() const {
    const std::string& words = parts.front().words;
    return !words.empty() && std::islower(static_cast<unsigned char>(words.front())) != 0;
  }
  /// Whether it may go on from a sentence above that has not ended: in small letters, or with a
  /// gap, as "I have ____ brothers and / ____ sisters." does.
  bool may_go_on() const { return is_continuation() || parts.front().is_gap; }
  /// Whether it is the next line of `above`.
  bool follows(const Line& above) const {
    const double shared = std::min(box.right(), above.box.right()) - std::max(box.x, above.box.x);
    return box.y >= above.box.centre().y && box.y <= above.box.bottom() + above.box.height / 2 &&
           shared > 0;
  }
  /// With a mark that clings to what it follows set close to it, and a gap written as one.
  std::string written(bool gaps_as_blanks) const {
    std::string text;
    for (auto part = parts.begin(); part != parts.end(); ++part) {
      const bool clings = is_mark(*part) && !stands_apart(part);
      text += (text.empty() || clings ? "" : " ");
      text += part->is_gap && gaps_as_blanks ? std::string(gap_mark) : part->words;
    }
    return text;
  }
  std::string shown() const { return written(false); }
  /// A filled gap is judged as if it were still empty.
  std::string judged() const { return written(true); }
  /// The first mark that stands apart from what it follows, if any.
  std::string spaced_mark() const {
    for (auto part = parts.begin(); part != parts.end(); ++part) {
      if (is_mark(*part) && stands_apart(part)) return part->words.substr(0, 1);
    }
    return {};
  }

 private:
  static bool is_mark(const Part& part) { return part.words.find_first_of(".,;:!?") == 0; }
  bool stands_apart(std::vector<Part>::const_iterator part) const {
    constexpr double close = 5;
    return part != parts.begin() && part->box.x - (part - 1)->ink_end > close;
  }
};

bool on_one_line(const Part& a, const Part& b) {
  constexpr double widest_space = 24;  // Words in a sentence stand 10 apart.
  const double shared = std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.y, b.box.y);
  const double apart = std::max(a.box.x, b.box.x) - std::min(a.box.right(), b.box.right());
  return shared >= std::min(a.box.height, b.box.height) / 2 && apart <= widest_space;
}

}  // namespace

bool is_lesson_text(const View::Sight& sight) {
  return figure_of(sight).draw && !figure_of(sight).text.empty() &&
         furniture_of(*sight.clip) == Furniture::none;
}

std::vector<std::string> writing_faults(std::string_view text) {
  std::vector<std::string> faults;
  if (text.find_first_of("'\"") != std::string_view::npos) {
    faults.push_back("a straight apostrophe or quote in " + quoted(std::string(text)));
  }
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char next = text[i + 1];
    const std::string_view after = text.substr(i + 2);
    const bool is_ellipsis = next == '.' && after.starts_with('.');
    // "Touch the ?." names a key, unless it closes a gap, as in "What is ____ ?".
    const bool is_key = next == '?' && (after.empty() || after.find_first_of(" .,\n") == 0) &&
                        !text.substr(0, i).ends_with('_');
    if (text[i] == ' ' && std::string_view(",.!?").find(next) != std::string_view::npos &&
        !is_ellipsis && !is_key) {
      faults.push_back("a space before \"" + std::string(1, next) + "\" in " +
                       quoted(std::string(text)));
      break;
    }
  }
  // A line that goes on in small letters is part of the sentence before it.
  std::vector<std::string> sentences{""};
  for (std::size_t start = 0; start <= text.size();) {
    const auto end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const auto first = line.find_first_not_of(' ');
    const bool goes_on = first != std::string_view::npos &&
                         std::islower(static_cast<unsigned char>(line[first])) != 0;
    if (!goes_on && !sentences.back().empty()) sentences.emplace_back();
    sentences.back() += (sentences.back().empty() ? "" : " ") + std::string(line);
    start = end + 1;
  }
  for (const std::string& sentence : sentences) {
    if (is_unfinished_gap_sentence(sentence)) {
      faults.push_back("a gap sentence without its closing mark: " + quoted(sentence));
    }
  }
  return faults;
}

namespace {

/// The gaps, with whatever fills them, and the other words of lesson text on one line each.
std::vector<Part> parts_of(const Sights& sights) {
  std::vector<Part> parts;
  for (const View::Sight& sight : sights) {
    const std::optional<double> end = gap_end(sight);
    if (end && furniture_of(*sight.clip) == Furniture::none) {
      parts.push_back({sight.box, std::string(gap_mark), true, *end});
    }
  }
  const std::size_t gaps = parts.size();
  if (gaps == 0) return {};
  for (const View::Sight& sight : sights) {
    if (!is_lesson_text(sight) || figure_of(sight).text.find('\n') != std::string::npos) continue;
    const auto holds = [&](const Part& gap) { return gap.box.contains(sight.box.centre()); };
    const auto gap = std::find_if(parts.begin(), parts.begin() + gaps, holds);
    if (gap != parts.begin() + gaps) {
      gap->words = figure_of(sight).text;  // What fills it.
    } else {
      // An answer that has filled a place is judged as the gap that it fills.
      const Plate plate = plate_under(sight, sights);
      parts.push_back({plate.box, figure_of(sight).text, plate.is_answer});
    }
  }
  return parts;
}

/// Parts that touch on one line, and their neighbours' neighbours, make one line; its parts go
/// from left to right.
std::map<std::size_t, Line> lines_of(const std::vector<Part>& parts) {
  std::vector<std::size_t> line_of(parts.size());
  std::iota(line_of.begin(), line_of.end(), 0);
  const auto root = [&](std::size_t i) {
    while (line_of[i] != i) i = line_of[i];
    return i;
  };
  for (std::size_t a = 0; a < parts.size(); ++a) {
    for (std::size_t b = a + 1; b < parts.size(); ++b) {
      if (on_one_line(parts[a], parts[b])) line_of[root(b)] = root(a);
    }
  }
  std::map<std::size_t, Line> lines;
  for (std::size_t i = 0; i < parts.size(); ++i) lines[root(i)].add(parts[i], parts[i].is_gap);
  for (auto& [first, line] : lines)
    std::ranges::sort(line.parts, {}, [](const Part& part) { return part.box.x; });
  return lines;
}

}  // namespace

std::vector<std::string> sentence_faults(const Sights& sights) {
  const std::map<std::size_t, Line> lines = lines_of(parts_of(sights));

  std::vector<std::string> faults;
  for (const auto& [first, line] : lines) {
    if (!line.has_gap || line.is_continuation() || line.parts.size() < 2) continue;
    Line sentence = line;
    // A sentence that a flow has broken goes on at the left of the line below, in small letters
    // or with a gap.
    for (const Line* below = &line; !ends_a_sentence(sentence.judged());) {
      const auto next = std::ranges::find_if(lines, [&](const auto& other) {
        return other.second.may_go_on() && other.second.follows(*below);
      });
      if (next == lines.end()) break;
      below = &next->second;
      sentence.parts.insert(sentence.parts.end(), below->parts.begin(), below->parts.end());
    }
    if (is_unfinished_gap_sentence(sentence.judged())) {
      faults.push_back("a gap sentence without its closing mark: " + quoted(sentence.shown()));
    }
    if (const std::string mark = sentence.spaced_mark(); !mark.empty()) {
      faults.push_back("a space before \"" + mark + "\" in " + quoted(sentence.shown()));
    }
  }
  return faults;
}

}  // namespace tolva::playthrough
