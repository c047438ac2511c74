#include "exercises/word_board.hpp"

#include <set>
#include <span>

#include "player/cell.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

/// A word with its key, or else the letter that heads the words after it.
struct Brick {
  std::string text;
  std::string button;
  std::string recording;

  bool is_letter() const { return button.empty(); }
};

std::string numbered(int number) {
  return "btn_" + std::to_string(number);
}

std::string recording_of(std::string word) {
  std::ranges::replace(word, ' ', '_');
  return "snd/" + lower_case(word) + ".mp3";
}

/// The buttons that the numbering passes over.
std::set<std::string> reserved_buttons(const Node& board) {
  std::set<std::string> reserved;
  for (const int number : board["skips"].frames()) reserved.insert(numbered(number));
  for (const std::string& idle : board["idle"].texts()) reserved.insert(idle);
  for (const Node& letter : board["words"].entries()) {
    for (const Node& word : letter.items()) {
      if (word.has("button") && !reserved.insert(word["button"].text()).second) {
        word["button"].fail("this button is taken");
      }
    }
  }
  return reserved;
}

std::vector<Brick> read_bricks(const Node& board, const Context& context) {
  const std::set<std::string> reserved = reserved_buttons(board);
  auto next_button = [&, number = board["first"].frame(1)]() mutable {
    while (reserved.contains(numbered(number))) ++number;
    return numbered(number++);
  };
  std::vector<Brick> bricks;
  for (const Node& letter : board["words"].entries()) {
    bricks.push_back({letter.key()});
    for (const Node& word : letter.items()) {
      const std::string text = word.or_self("word").text();
      bricks.push_back({text, word.has("button") ? word["button"].text() : next_button(),
                        context.recording(word["says"].text(recording_of(text)), word)});
    }
  }
  if (bricks.empty()) board["words"].fail("expected a list of words for each letter");
  return bricks;
}

// The wall. So many words need more room than a slide's body, and smaller type than a lesson's.

constexpr Rect wall{8, 49, 944, 425};
constexpr double least_touch = 40;
constexpr int largest_type = 48;
constexpr int smallest_type = 16;

using Row = std::span<const Brick>;

struct Plan {
  Ruler& ruler;
  double type;
  std::vector<Row> rows;

  double row_height() const { return std::max(least_touch, type * 2.1); }
  double width_of(const Brick& brick) const {
    if (brick.is_letter()) return row_height() * 0.9;
    return std::max(least_touch, ruler.width(brick.text, {type}) + type * 0.66);
  }
  double width_of(Row row) const {
    double width = 0;
    for (const Brick& brick : row) width += width_of(brick);
    return width;
  }
  bool fits() const { return static_cast<double>(rows.size()) * row_height() <= wall.height; }
};

Plan plan_in(int type, Row bricks, Ruler& ruler) {
  Plan plan{ruler, static_cast<double>(type)};
  while (!bricks.empty()) {
    std::size_t count = 1;
    for (double width = plan.width_of(bricks[0]); count < bricks.size(); ++count) {
      width += plan.width_of(bricks[count]);
      if (width > wall.width) break;
    }
    // A letter stays with its first word.
    if (count > 1 && bricks[count - 1].is_letter()) --count;
    plan.rows.push_back(bricks.first(count));
    bricks = bricks.subspan(count);
  }
  return plan;
}

Plan best_plan(Row bricks, Ruler& ruler) {
  for (int type = largest_type;; --type) {
    Plan plan = plan_in(type, bricks, ruler);
    if (plan.fits() || type == smallest_type) return plan;
  }
}

/// The joints between keys are only drawn, so that no touch falls between two words.
Piece face_of(const Brick& brick, double type) {
  const auto draw = [type, letter = brick.is_letter()](Painter& painter, const Look& look,
                                                       Rect box) {
    const Rect whole = box.inset(type / 12, type / 9);
    const double radius = type * 0.45;
    if (letter) return painter.fill(Path::rounded(whole, radius), theme::teal);
    const double depth = type / 7;
    const Rect top{whole.x, whole.y + (look.mood == Mood::pressed ? depth : 0), whole.width,
                   whole.height - depth};
    painter.fill(Path::rounded(whole, radius), theme::dark_yellow);
    painter.fill(Path::rounded(top, radius),
                 look.mood == Mood::ready ? theme::light_yellow : theme::white);
  };
  const Piece words = brick.is_letter() ? scene::label(brick.text, {type * 1.3, true}, theme::white)
                                        : scene::label(brick.text, {type});
  return scene::layers({scene::drawn(draw), words});
}

void build_wall(const Plan& plan, const scene::Spot& spot, const scene::Style& style) {
  const double height =
      std::min(plan.row_height() * 1.25, wall.height / static_cast<double>(plan.rows.size()));
  double y = wall.centre().y - height * static_cast<double>(plan.rows.size()) / 2;
  for (const Row& row : plan.rows) {
    const double spare = (wall.width - plan.width_of(row)) / static_cast<double>(row.size());
    // Rows are flush at both ends, but for a short last one.
    const double extra = &row == &plan.rows.back() ? std::min(spare, plan.type) : spare;
    for (Rect box{wall.x, y, 0, height}; const Brick& brick : row) {
      box.x = box.right();
      box.width = plan.width_of(brick) + extra;
      const Piece face = face_of(brick, plan.type);
      (brick.is_letter() ? face : scene::button(brick.button, face)).place(spot, style, box);
    }
    y += height;
  }
}

}  // namespace

Piece word_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  const std::vector<Brick> bricks = read_bricks(node, context);
  for (const Brick& brick : bricks) board.symbol.on(1, wire_voice(brick.button, {brick.recording}));

  scene::Pieces pieces{
      scene::roomless([=](const scene::Spot& spot, const scene::Style& style, Rect) {
        const Plan plan = best_plan(bricks, *style.ruler);
        if (!plan.fits()) context.complain(node["words"], "these are too many words for one board");
        build_wall(plan, spot, style);
      }),
      context.content(node)};
  for (const std::string& idle : node["idle"].texts()) pieces.push_back(scene::button(idle, {}));
  return board.finish(scene::layers(std::move(pieces)));
}

}  // namespace tolva
