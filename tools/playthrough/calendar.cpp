#include "playthrough/calendar.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "playthrough/writing.hpp"

namespace tolva::playthrough {
namespace {

std::optional<int> day_in(const std::string& text) {
  if (text.empty() || text.size() > 2 || !std::ranges::all_of(text, ::isdigit)) return {};
  const int day = std::stoi(text);
  return day >= 1 && day <= 32 ? std::optional(day) : std::nullopt;
}

constexpr std::array<std::string_view, 7> weekdays{"Saturday",  "Sunday",   "Monday", "Tuesday",
                                                   "Wednesday", "Thursday", "Friday"};
constexpr std::array<std::string_view, 12> months{"January",   "February", "March",    "April",
                                                  "May",       "June",     "July",     "August",
                                                  "September", "October",  "November", "December"};

/// The day of the week that a heading such as "Sat" or "Saturday" names.
std::optional<std::string_view> weekday_in(std::string_view text) {
  for (const std::string_view day : weekdays) {
    if (text == day || text == day.substr(0, 3)) return day;
  }
  return {};
}

bool names_a_month_or_day(std::string_view text) {
  const auto in = [&](std::string_view name) { return text.find(name) != std::string_view::npos; };
  return std::ranges::any_of(months, in) || std::ranges::any_of(weekdays, in) ||
         weekday_in(text).has_value();
}

/// The sights of each day's number, by the day.
using Days = std::array<std::vector<const View::Sight*>, 33>;

/// The sight of the next day in a month: the one beside the last, on its right, or else the one
/// that begins the next row, below and to the left of it. That is no further back than a row of
/// some eight steps from day to day, `pitch`, where it is known, so that a row of eight days is
/// still found out, but a calendar beside this one, with rows at the same heights, is not taken
/// for its next row.
const View::Sight* next_day(const View::Sight& last, const std::vector<const View::Sight*>& next,
                            std::optional<double> pitch) {
  const double near = 4 * std::max(last.box.width, last.box.height);
  const View::Sight* found = nullptr;
  double best = near;
  for (const View::Sight* each : next) {
    const Point d = each->box.centre() - last.box.centre();
    const bool beside = std::abs(d.y) <= last.box.height / 2 && d.x > 0;
    if (beside && d.x < best) found = each, best = d.x;
  }
  if (found != nullptr) return found;
  best = std::numeric_limits<double>::max();
  for (const View::Sight* each : next) {
    const Point d = each->box.centre() - last.box.centre();
    const bool below =
        d.y > last.box.height / 2 && d.y < near && d.x < 0 && (!pitch || -d.x < 8.5 * *pitch);
    if (below && std::hypot(d.x, d.y) < best) found = each, best = std::hypot(d.x, d.y);
  }
  return found;
}

/// The days of the month that begins with first, in their order.
std::vector<const View::Sight*> month_from(const View::Sight* first, const Days& days) {
  std::vector<const View::Sight*> month{first};
  std::optional<double> pitch;
  for (int day = 2; day <= 32 && !days[day].empty(); ++day) {
    const View::Sight& last = *month.back();
    const View::Sight* next = next_day(last, days[day], pitch);
    if (next == nullptr) break;
    const double step = next->box.centre().x - last.box.centre().x;
    if (step > 0) pitch = step;
    month.push_back(next);
  }
  return month;
}

/// How many days stand in each row of the month.
std::vector<int> rows_of(const std::vector<const View::Sight*>& month) {
  std::vector<int> rows{1};
  for (std::size_t i = 1; i < month.size(); ++i) {
    const bool is_lower =
        month[i]->box.centre().y > month[i - 1]->box.centre().y + month[i - 1]->box.height / 2;
    if (is_lower) {
      rows.push_back(1);
    } else {
      ++rows.back();
    }
  }
  return rows;
}

/// Whether no row holds more than a week, and each day stands under the same day a week before.
bool is_weekly(const std::vector<const View::Sight*>& month, const std::vector<int>& rows) {
  bool weekly = std::ranges::all_of(rows, [](int row) { return row <= 7; });
  for (std::size_t i = 0; i + 7 < month.size(); ++i) {
    const Rect above = month[i]->box;
    const Rect below = month[i + 7]->box;
    weekly = weekly && std::abs(above.centre().x - below.centre().x) <= 10 &&
             below.y > above.bottom() - 3;
  }
  return weekly;
}

/// The month's first column is headed by the first day of the week.
void check_first_column(const std::vector<const View::Sight*>& month,
                        const std::vector<const View::Sight*>& heads,
                        std::vector<std::string>& faults) {
  const auto across = [](const View::Sight* sight) { return sight->box.centre().x; };
  const double left = across(std::ranges::min(month, {}, across));
  for (const View::Sight* head : heads) {
    if (head->box.bottom() > month.front()->box.y + 3 || std::abs(across(head) - left) > 15) {
      continue;
    }
    const std::string_view named = *weekday_in(figure_of(*head).text);
    if (named != weekdays.front()) {
      faults.push_back("a calendar's weeks begin on " + std::string(named) + ", not " +
                       std::string(weekdays.front()));
    }
  }
}

}  // namespace

std::vector<std::string> calendar_faults(const Sights& sights) {
  Days days;
  std::vector<const View::Sight*> heads;
  bool is_dated = false;
  for (const View::Sight& sight : sights) {
    if (!is_lesson_text(sight)) continue;
    const std::string& text = figure_of(sight).text;
    if (const auto day = day_in(text)) days[*day].push_back(&sight);
    if (weekday_in(text)) heads.push_back(&sight);
    is_dated = is_dated || names_a_month_or_day(text);
  }
  std::vector<std::string> faults;
  if (!is_dated) return faults;
  for (const View::Sight* first : days[1]) {
    const std::vector<const View::Sight*> month = month_from(first, days);
    if (month.size() < 28 || month.size() > 31) continue;
    const std::vector<int> rows = rows_of(month);
    if (!is_weekly(month, rows)) {
      std::string counts;
      for (const int row : rows) counts += (counts.empty() ? "" : ", ") + std::to_string(row);
      faults.push_back("a calendar's rows are not weeks of seven days: " + counts);
      continue;
    }
    check_first_column(month, heads, faults);
  }
  return faults;
}

}  // namespace tolva::playthrough
