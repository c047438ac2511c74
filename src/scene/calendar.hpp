// The page of a wall calendar. It works out its own days, and its weeks begin on Saturday.
#pragma once

#include <chrono>
#include <variant>

#include "scene/speech.hpp"

namespace tolva::scene {

/// Picks out one date, or a day of the week with all its dates.
struct DayMark {
  std::variant<std::chrono::day, std::chrono::weekday> days;
  std::optional<Line> during;  ///< Or else it is always there.
};

Piece calendar(std::chrono::year_month page, const std::vector<DayMark>& marks = {});
/// Marks each day of the week while a line that begins with its name is spoken.
std::vector<DayMark> marks_following(const Lines& speech);

std::chrono::day last_day_of(std::chrono::year_month page);
std::optional<std::chrono::month> month_named(std::string_view name);
std::optional<std::chrono::weekday> weekday_named(std::string_view name);

}  // namespace tolva::scene
