#include "exercises/word_board/pages.hpp"

#include <optional>

namespace tolva::word_wall {
namespace {

constexpr double most_type = 34;
constexpr std::size_t most_pages = 3;

constexpr Rect page_wall{wall.x, wall.y + page_key_height + 10, wall.width,
                         wall.height - page_key_height - 10};

/// Rows of as many words as fit. With `letters_apart`, each letter begins a row of its own.
Plan plan_in(Row bricks, const Measure& measure, Rect room, Ruler& ruler, bool letters_apart) {
  Plan plan{measure, room};
  while (!bricks.empty()) {
    std::size_t count = 1;
    for (double width = width_of(bricks[0], measure, ruler); count < bricks.size(); ++count) {
      width += width_of(bricks[count], measure, ruler);
      if (width > room.width || (letters_apart && bricks[count].is_letter())) break;
    }
    // A letter stays with its first word.
    if (count > 1 && bricks[count - 1].is_letter()) --count;
    const bool more_of_it = count < bricks.size() && !bricks[count].is_letter();
    plan.rows.push_back(bricks.first(count));
    plan.full.push_back(letters_apart ? more_of_it : count < bricks.size());
    bricks = bricks.subspan(count);
  }
  return plan;
}

/// The words in this size, each letter on rows of its own if that fits.
std::optional<Plan> plan_at(Row bricks, const Measure& measure, Rect room, Ruler& ruler) {
  for (const bool apart : {true, false}) {
    Plan plan = plan_in(bricks, measure, room, ruler, apart);
    if (plan.fits()) return plan;
  }
  return std::nullopt;
}

/// The letters, each with its words, in order: what a page holds whole.
std::vector<Row> letters_of(Row bricks) {
  std::vector<Row> letters;
  while (!bricks.empty()) {
    std::size_t count = 1;
    while (count < bricks.size() && !bricks[count].is_letter()) ++count;
    letters.push_back(bricks.first(count));
    bricks = bricks.subspan(count);
  }
  return letters;
}

/// Pages of whole letters in this size, as few as may be, or none if a letter is too long.
std::vector<Plan> pages_at(Row bricks, const Measure& measure, Ruler& ruler) {
  std::vector<Plan> pages;
  const std::vector<Row> letters = letters_of(bricks);
  for (std::size_t first = 0; first < letters.size();) {
    std::optional<Plan> page;
    std::size_t end = first;
    while (end < letters.size()) {
      const Row run{letters[first].data(), letters[end].data() + letters[end].size()};
      std::optional<Plan> longer = plan_at(run, measure, page_wall, ruler);
      if (!longer) break;
      page = std::move(longer);
      ++end;
    }
    if (!page) return {};
    pages.push_back(std::move(*page));
    first = end;
  }
  return pages;
}

}  // namespace

double width_of(const Brick& brick, const Measure& measure, Ruler& ruler) {
  const double type = measure.type;
  if (brick.is_letter()) return measure.key_height;
  return std::max(measure.key_height, ruler.width(brick.text, {type}) + type * 0.6) + key_gap;
}

double width_of(Row row, const Measure& measure, Ruler& ruler) {
  double width = 0;
  for (const Brick& brick : row) width += width_of(brick, measure, ruler);
  return width;
}

/// One page in the largest size that fits; or else, if that is too small to read, the fewest
/// pages in the largest readable size.
std::vector<Plan> best_pages(Row bricks, Ruler& ruler) {
  for (double type = most_type; type >= least_type; type -= 0.5) {
    if (std::optional<Plan> one = plan_at(bricks, Measure::of(type), wall, ruler)) {
      if (type >= readable_type) return {std::move(*one)};
      break;
    }
  }
  for (double type = most_type; type >= readable_type; type -= 0.5) {
    std::vector<Plan> pages = pages_at(bricks, Measure::of(type), ruler);
    if (!pages.empty() && pages.size() <= most_pages) return pages;
  }
  for (double type = readable_type; type >= least_type; type -= 0.5) {
    if (std::optional<Plan> one = plan_at(bricks, Measure::of(type), wall, ruler)) return {*one};
  }
  return {plan_in(bricks, Measure::of(least_type), wall, ruler, false)};
}

}  // namespace tolva::word_wall
