#include "scene/calendar.hpp"

#include <algorithm>
#include <array>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva::scene {
namespace {

using namespace std::chrono;

constexpr auto month_names =
    std::to_array<std::string_view>({"January", "February", "March", "April", "May", "June", "July",
                                     "August", "September", "October", "November", "December"});
constexpr auto weekday_names = std::to_array<std::string_view>(
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});

constexpr weekday first_of_week = Saturday;
constexpr weekday day_of_rest = Friday;
constexpr Size smallest_cell{58, 30};

/// The name of a column if there is no `date`.
Piece cell(weekday column, std::optional<day> date, const std::vector<DayMark>& marks) {
  Pieces stack;
  for (const auto& [marked, line] : marks) {
    const auto* one_date = std::get_if<day>(&marked);
    if (one_date != nullptr ? *one_date != date : std::get<weekday>(marked) != column) continue;
    const Piece ring = padded(plate({theme::marker, theme::teal, 10}), 1, 1.5);
    stack.push_back(line ? timed(ring, line->cue, line->frames, line->recording) : ring);
  }
  const std::string words = date ? std::to_string(unsigned{*date})
                                 : std::string(weekday_names[column.c_encoding()].substr(0, 3));
  stack.push_back(label(words, {theme::smallest_type, !date},
                        column == day_of_rest ? theme::wrong : theme::ink));
  return with_traits(at_least(layers(std::move(stack)), smallest_cell), {.widens = true});
}

Piece all_days(year_month page, const std::vector<DayMark>& marks) {
  Pieces cells;
  for (days i{0}; i < weeks{1}; ++i) {
    cells.push_back(cell(first_of_week + i, {}, marks));
  }
  const auto weekday_of = [&](day date) { return weekday{sys_days{page / date}}; };
  cells.resize(cells.size() + (weekday_of(1d) - first_of_week).count());
  for (day date{1}; date <= last_day_of(page); ++date) {
    cells.push_back(cell(weekday_of(date), date, marks));
  }
  // A grid would centre a short last row.
  cells.resize((cells.size() + 6) / 7 * 7);
  return grid(std::move(cells), 7, 0);
}

/// How many rows of dates the month takes, in weeks from the first day of the week.
int weeks_in(year_month page) {
  const auto before = (weekday{sys_days{page / 1d}} - first_of_week).count();
  return static_cast<int>((before + unsigned{last_day_of(page)} + 6) / 7);
}

Piece title(year_month page) {
  const std::string words =
      std::string(month_names[unsigned{page.month()} - 1]) + " " + std::to_string(int{page.year()});
  return layers({plate({theme::teal, theme::teal, 10}), label(words, {28, true}, theme::white)});
}

}  // namespace

Piece calendar(year_month page, const std::vector<DayMark>& marks) {
  constexpr double margin = 8;
  constexpr double title_height = 38;
  constexpr double top = title_height + margin / 2;
  // Given more room than it needs, as beside a month of more weeks, a calendar's rows grow no
  // taller than this share of their width: two side by side keep rows of one height, and the
  // month of fewer weeks ends higher, rather than having taller rows.
  constexpr double tallest_row = 0.72;
  const int rows = 1 + weeks_in(page);
  const Piece dates = all_days(page, marks);
  const Piece sheet{
      [=](const Style& style, double width) {
        const Size size = dates.measure(style, width);
        return Size{size.width, size.height + top};
      },
      [=, head = title(page)](const Spot& spot, const Style& style, Rect box) {
        head.place(spot, style, {box.x, box.y, box.width, title_height});
        const double most = rows * tallest_row * box.width / 7;
        dates.place(spot, style, {box.x, box.y + top, box.width, std::min(box.height - top, most)});
      },
      {.widens = true, .grows = true}};
  return layers({plate(), padded(sheet, margin, margin)});
}

std::vector<DayMark> marks_following(const Lines& speech) {
  std::vector<DayMark> marks;
  for (const Line& line : speech) {
    const auto named = weekday_named(line.words.substr(0, line.words.find_first_of(" ,.!?")));
    if (named) marks.push_back({*named, line});
  }
  return marks;
}

day last_day_of(year_month page) {
  return (page / last).day();
}

std::optional<month> month_named(std::string_view name) {
  const auto found = std::ranges::find(month_names, name);
  if (found == month_names.end()) return {};
  return January + months{found - month_names.begin()};
}

std::optional<weekday> weekday_named(std::string_view name) {
  const auto found = std::ranges::find(weekday_names, name);
  if (found == weekday_names.end()) return {};
  return Sunday + days{found - weekday_names.begin()};
}

}  // namespace tolva::scene
