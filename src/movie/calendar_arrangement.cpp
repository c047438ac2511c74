/*
 * Turns a month and its marks into a calendar piece. The page is read first, because a marked date
 * is checked against the length of that month.
 */
#include "movie/calendar_arrangement.hpp"

#include <sstream>

#include "scene/calendar.hpp"

namespace tolva {
namespace {

std::chrono::year_month read_page(const Node& node) {
  std::string name;
  int year = 0;
  // If either word cannot be read, `year` ends up 0, so the check below rejects it as well.
  std::istringstream(node.text()) >> name >> year;
  const auto month = scene::month_named(name);
  if (!month || year < 1 || year > 9999) node.fail("expected a month and a year: May 2027");
  return std::chrono::year{year} / *month;
}

// Weekday names are tried first, so only other text has to be a date.
scene::DayMark read_mark(const Node& node, std::chrono::year_month page) {
  if (const auto weekday = scene::weekday_named(node.text())) return {*weekday};
  const auto last = static_cast<int>(unsigned{scene::last_day_of(page)});
  return {std::chrono::day(node.whole(1, last))};
}

}  // namespace

scene::Piece read_calendar(const Node& node, const Context&) {
  const std::chrono::year_month page = read_page(node["calendar"]);
  std::vector<scene::DayMark> marks;
  for (const Node& mark : node["mark"].items()) marks.push_back(read_mark(mark, page));
  return scene::calendar(page, marks);
}

}  // namespace tolva
