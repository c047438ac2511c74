/*
 * Shows month pickers and calendars from short YAML and checks them from outside: clicks and ticks
 * drive a picker between its list on frame 1 and a page for each month, with the sounds compared
 * as they come. Calendars are judged by where their words stand on the stage, so a date is matched
 * to its weekday by position alone.
 */
#include <map>

#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

class MonthPicker : public MovieTest {
 protected:
  // `settings` is spliced in among the picker's own keys, before `months`. July opens by `key`,
  // the same name that `close` is given, while June has a button of its own.
  void show_months(const std::string& settings) {
    show("kind: clip\nshow: {name: holder, kind: month picker, year: 2027, close: key, " +
         settings +
         R"(, months: {
      June: {class: june, open: open_june, picture: mango},
      July: {class: july, open: key, picture: kite}}})");
  }
};

TEST_F(MonthPicker, OpensItsOwnPageSpeaksAndReturnsByItself) {
  show_months("says_at: 33");
  click("open_june");
  EXPECT_EQ(clip("holder").frame(), 2);
  EXPECT_FALSE(clip("july").visible());
  EXPECT_FALSE(clip("blink").visible());
  // With `says_at: 33` the sound comes on the 31st tick after the click, as if counted from frame
  // 2: 2 + 31 = 33. Each call of `heard()` gives only what came since the last.
  tick(30);
  EXPECT_EQ(heard(), Heard{"silence"});
  tick();
  EXPECT_EQ(heard(), Heard{"snd/june.mp3"});
  tick(136);
  EXPECT_EQ(clip("holder").frame(), 2);
  tick();
  EXPECT_EQ(clip("holder").frame(), 1);
  EXPECT_TRUE(clip("july").visible());
  tick();
  click("open_june");
  EXPECT_EQ(clip("holder").frame(), 2);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(MonthPicker, OpensAndClosesAgainWhenBothKeysHaveOneName) {
  show_months("says_at: 33");
  for (int round = 0; round < 2; ++round) {
    click("key");
    EXPECT_EQ(clip("holder").frame(), 3);
    // Closed after 23 ticks, the page never reaches the 31st, so neither round speaks.
    tick(23);
    click("key");
    tick(20);
    EXPECT_EQ(clip("holder").frame(), 1);
    EXPECT_EQ(clip("july").frame(), 1);
  }
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(MonthPicker, LongFormSilencesAtEveryTurnOfAPage) {
  show_months("long: yes, says_at: 26, returns: 60, says: snd/monday.mp3");
  EXPECT_EQ(heard(), Heard{"silence"});
  click("open_june");
  // Counted from 2 again, 58 ticks make the 60 of `returns`.
  tick(58);
  EXPECT_EQ(heard(), (Heard{"silence", "silence", "snd/monday.mp3", "silence"}));
}

class Calendar : public MovieTest {
 protected:
  // The text must match whole, so "1" does not find "11". Where nothing matches the result is
  // empty, and `value()` on it throws, which fails the test.
  std::optional<Point> place_of(std::string_view words) {
    for (Clip* each : family_of(stage.top())) {
      const auto& figure = each->symbol().figure;
      if (figure && figure->text == words) return each->box().centre();
    }
    return {};
  }
};

TEST_F(Calendar, PutsEachDateUnderItsDayInWeeksFromSaturday) {
  struct Case {
    std::string page, first_day;
    int days;
    std::string last_day;
  };
  for (const auto& [page, first_day, days, last_day] :
       {Case{"January 2027", "Fri", 31, "Sun"}, Case{"February 2027", "Mon", 28, "Sun"},
        Case{"February 2028", "Tue", 29, "Tue"}, Case{"May 2027", "Sat", 31, "Mon"}}) {
    SCOPED_TRACE(page);
    show("{kind: clip, calendar: " + page + "}");
    EXPECT_LT(place_of("Sat").value().x, place_of("Sun").value().x);
    EXPECT_NEAR(place_of("1").value().x, place_of(first_day).value().x, 0.01);
    EXPECT_NEAR(place_of(std::to_string(days)).value().x, place_of(last_day).value().x, 0.01);
    // No date of the next month may fill up the last week.
    EXPECT_FALSE(place_of(std::to_string(days + 1)));
  }
}

// July 2027 takes six weeks and November five: side by side, their rows are of one height, and
// November ends higher rather than spreading its weeks over July's height.
TEST_F(Calendar, CalendarsSideBySideHaveRowsOfOneHeight) {
  show("{kind: clip, row: [{calendar: July 2027}, {calendar: November 2027}]}");
  std::map<std::string, std::vector<double>> heights;  // Of each date, left calendar first.
  for (Clip* each : family_of(stage.top())) {
    const auto& figure = each->symbol().figure;
    if (figure) heights[figure->text].push_back(each->box().centre().y);
  }
  ASSERT_EQ(heights["1"].size(), 2U);
  ASSERT_EQ(heights["8"].size(), 2U);
  const auto week_of = [&](std::size_t calendar) {
    // The 8th stands one row below the 1st in whatever column the month begins, so their distance
    // is the height of a row. With weeks from Saturday, July begins in the sixth column, and 5 +
    // 31 = 36 cells overrun five rows; November needs 2 + 30 = 32.
    return heights["8"][calendar] - heights["1"][calendar];
  };
  EXPECT_GT(week_of(0), 20);
  EXPECT_NEAR(week_of(0), week_of(1), 0.5);
}

TEST_F(Calendar, RefusesDatesThatDoNotExist) {
  // An unknown month, a month without its year, and a mark on the 31st of a month of 30 days.
  for (const std::string keys : {"Maytime 2027", "May", "April 2027, mark: 31"}) {
    EXPECT_THROW(read("{kind: clip, calendar: " + keys + "}"), Problem) << keys;
  }
}

}  // namespace
}  // namespace tolva::testing
