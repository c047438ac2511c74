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

struct Line {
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
    std::vector<Line> lines = set(style, room.width + 0.5);
    Rect box = Rect::around(room.centre(), size(style, lines));
    if (style.left) box.x = room.x;
    const Font font = font_for(style);
    auto draw = [lines = std::move(lines), box, font, left = style.left, ink = style.ink](
                    Painter& painter, const Look&) {
      const double pitch = font.size * theme::line_height;
      double baseline = box.y + pitch / 2 + font.size * 0.33;
      for (const Line& line : lines) {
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

  Size size(const Style& style, const std::vector<Line>& lines) const {
    return {std::ranges::max(lines, {}, &Line::width).width,
            static_cast<double>(lines.size()) * font_for(style).size * theme::line_height};
  }

  std::vector<Line> set(const Style& style, double width) const {
    const Font font = font_for(style);
    const auto width_of = [&](const Run& run) {
      return style.ruler->width(run.text, {font.size, font.bold || run.picked});
    };
    std::vector<Line> lines(1);
    for (auto run = runs_.begin(); run != runs_.end(); ++run) {
      double space = 0;
      if (run->before != 0) {
        space = style.ruler->width(" ", {font.size, font.bold || run->picked});
        double word = width_of(*run);
        for (auto rest = run + 1; rest != runs_.end() && rest->before == 0; ++rest) {
          word += width_of(*rest);
        }
        if (run->before == '\n' || (style.wraps && lines.back().width + space + word > width)) {
          lines.emplace_back();
          space = 0;
        }
      }
      Line& line = lines.back();
      if (line.runs.empty() || line.runs.back().picked != run->picked) {
        line.runs.push_back({run->text, run->picked, line.width + space});
      } else {
        line.runs.back().text += space > 0 ? " " + run->text : run->text;
      }
      line.width += space + width_of(*run);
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

Piece label(std::string words, Font font, Colour colour, bool left) {
  return styled(text(std::move(words)), [=](Style& style) {
    style = {style.ruler, font.size, style.picture, true, font.bold, left, false, colour};
  });
}

Piece bold(Piece piece) {
  return styled(std::move(piece), [](Style& style) { style.bold = true; });
}

Piece coloured(Piece piece, Colour colour) {
  return styled(std::move(piece), [=](Style& style) { style.ink = colour; });
}

Piece flush_left(Piece piece) {
  return styled(std::move(piece), [](Style& style) { style.left = true; });
}

Piece zoomed(Piece piece, double factor) {
  return styled(std::move(piece), [=](Style& style) {
    style.type = std::max(theme::smallest_type, style.type * factor);
    style.picture *= factor;
  });
}

}  // namespace tolva::scene
