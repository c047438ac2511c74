#include "scene/text.hpp"

#include <cctype>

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
};

struct SetLine {
  std::vector<SetRun> runs;
  double width = 0;
};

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

bool is_figure(std::string_view plain) {
  const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
  return plain.size() == 1 || (plain.size() <= 3 && std::ranges::all_of(plain, digit));
}

class Paragraph {
 public:
  explicit Paragraph(std::string words) : runs_(split(words)), plain_(std::move(words)) {
    std::erase(plain_, '*');
  }

  Size measure(const Style& style, double width) const { return size(style, set(style, width)); }

  Figure figure(const Style& style, Rect room) const {
    std::vector<SetLine> lines = set(style, room.width + 0.5);
    Rect box = Rect::around(room.centre(), size(style, lines));
    if (style.left) box.x = room.x;
    const Font font = font_for(style);
    auto draw = [lines = std::move(lines), box, font, left = style.left, ink = style.ink](
                    Painter& painter, const Look&) {
      const double pitch = font.size * theme::line_height;
      double baseline = box.y + pitch / 2 + font.size * 0.33;
      for (const SetLine& line : lines) {
        const double x = left ? box.x : box.centre().x - line.width / 2;
        for (const SetRun& run : line.runs) {
          painter.text(run.text, {x + run.x, baseline}, {font.size, font.bold || run.picked},
                       run.picked ? theme::accent : ink);
        }
        baseline += pitch;
      }
    };
    return {.box = box, .draw = std::move(draw), .text = plain_, .type_size = font.size};
  }

 private:
  Font font_for(const Style& style) const {
    if (style.big_figures && is_figure(plain_)) return {style.type * 1.5, true};
    return {style.type, style.bold};
  }

  Size size(const Style& style, const std::vector<SetLine>& lines) const {
    return {std::ranges::max(lines, {}, &SetLine::width).width,
            static_cast<double>(lines.size()) * font_for(style).size * theme::line_height};
  }

  /// Lines break between sentences, unless that takes more of them.
  std::vector<SetLine> set(const Style& style, double width) const {
    std::vector<SetLine> by_words = set(style, width, false);
    if (by_words.size() == 1) return by_words;
    std::vector<SetLine> by_sentences = set(style, width, true);
    return by_sentences.size() <= by_words.size() ? by_sentences : by_words;
  }

  std::vector<SetLine> set(const Style& style, double width, bool by_sentences) const {
    const Font font = font_for(style);
    const auto width_of = [&](const Run& run, std::string_view text) {
      return style.ruler->width(text, {font.size, font.bold || run.picked});
    };
    const auto begins_sentence = [](auto run) {
      const std::string& last = std::prev(run)->text;
      return run->before == '\n' || last.ends_with('.') || last.ends_with('!') ||
             last.ends_with('?');
    };
    // How much has to stay on one line with the word that `run` begins.
    const auto unbroken = [&](auto run) {
      const bool whole_sentence = by_sentences && begins_sentence(run);
      double needed = 0;
      do {
        needed += width_of(*run, run->text) + (run->before != 0 ? width_of(*run, " ") : 0);
      } while (++run != runs_.end() &&
               (run->before == 0 || (whole_sentence && !begins_sentence(run))));
      return needed;
    };

    std::vector<SetLine> lines(1);
    for (auto run = runs_.begin(); run != runs_.end(); ++run) {
      const bool breaks = run->before == '\n' || (run->before == ' ' && style.wraps &&
                                                  lines.back().width + unbroken(run) > width);
      if (breaks) lines.emplace_back();
      const double space = run->before == 0 || breaks ? 0 : width_of(*run, " ");
      SetLine& line = lines.back();
      if (line.runs.empty() || line.runs.back().picked != run->picked) {
        line.runs.push_back({run->text, run->picked, line.width + space});
      } else {
        line.runs.back().text += space > 0 ? " " + run->text : run->text;
      }
      line.width += space + width_of(*run, run->text);
    }
    return lines;
  }

  std::vector<Run> runs_;
  std::string plain_;
};

}  // namespace

Piece text(std::string words) {
  if (words.empty()) return {};
  const auto paragraph = std::make_shared<const Paragraph>(std::move(words));
  return {[=](const Style& style, double width) { return paragraph->measure(style, width); },
          [=](const Spot& spot, const Style& style, Rect box) {
            spot.put(paragraph->figure(style, box));
          }};
}

Piece label(std::string words, Font font, Colour colour, Align align) {
  return styled(text(std::move(words)), [=](Style& style) {
    style = {.ruler = style.ruler,
             .type = font.size,
             .picture = style.picture,
             .wraps = true,
             .bold = font.bold,
             .left = align == Align::left,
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

Piece zoomed(const Piece& piece, double factor) {
  return styled(piece, [=](Style& style) {
    style.type = std::max(theme::smallest_type, style.type * factor);
    style.picture *= factor;
  });
}

}  // namespace tolva::scene
