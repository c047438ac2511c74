// How a word board sets its words. A board sets all its words in one size, the largest in which
// they fit. Where that is too small to read from the back of the room, the board shows its letters
// a few at a time, on pages that keys above the wall turn; every word keeps its key, and its place
// in the order.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "exercises/word_board/bricks.hpp"

namespace tolva::word_wall {

inline constexpr Rect wall{8, 49, 944, 425};
inline constexpr double least_type = 19;
inline constexpr double readable_type = 24;
inline constexpr double key_gap = 4;  ///< Drawn between keys, where a touch still counts.
inline constexpr double page_key_height = 50;
inline constexpr Rect page_keys{wall.x, wall.y, wall.width, page_key_height};

/// The size of a board's words, and of the keys that bear them.
struct Measure {
  double type = least_type;
  double key_height = 40;

  static Measure of(double type) { return {type, std::max(40.0, type * 2.1)}; }
};

using Row = std::span<const Brick>;

struct Plan {
  Measure measure;
  Rect wall;
  std::vector<Row> rows;
  std::vector<bool> full;  ///< Whether a row is spread across the whole wall.

  bool fits() const { return static_cast<double>(rows.size()) * measure.key_height <= wall.height; }
};

/// How wide the key of a word or letter is, with the joint beside it; and a row of them.
double width_of(const Brick& brick, const Measure& measure, Ruler& ruler);
double width_of(Row row, const Measure& measure, Ruler& ruler);

/// One page in the largest size that fits; or else, if that is too small to read, the fewest
/// pages in the largest readable size.
std::vector<Plan> best_pages(Row bricks, Ruler& ruler);

}  // namespace tolva::word_wall
