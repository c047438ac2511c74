// Unit 36 played through tolva-drive: what the class hears, and what a touch brings back.
#include <fstream>
#include <sstream>

#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

/// When the first line of a recording begins and its last ends, in seconds.
std::pair<double, double> heard_between(const std::string& recording) {
  std::ifstream captions(std::string(TOLVA_APP_DIR) + "/captions/" + recording + ".tsv");
  // With no captions file the loop never runs and both stay -1, which fails the test's check that
  // the first half begins at 0.
  double first = -1, last = -1;
  for (std::string line; std::getline(captions, line);) {
    std::istringstream fields(line);
    double begins = 0, ends = 0;
    // Only the two leading numbers of a line are read. A blank line would count as 0 to 0, so one
    // at the end of the file would spoil the last time.
    fields >> begins >> ends;
    // Lines "0 1.2" and "1.5 2.8" give 0 and 2.8: the start is kept from the first line, the end
    // is overwritten by each.
    if (first < 0) first = begins;
    last = ends;
  }
  return {first, last};
}

using Unit36 = DriveTest;

TEST_F(Unit36, SayTheNextWordIsHeardToItsEndThoughTheSlidesAroundItSilenceAsTheyHold) {
  struct Case {
    std::string slide;
    bool silences_as_it_holds;
  };
  for (const Case& c : {Case{"s8", true}, Case{"s9", false}}) {
    SCOPED_TRACE(c.slide);
    events("open u_36_less_4_6_se_c");
    events("jump " + c.slide);
    EXPECT_EQ(has(events("tick 30"), "silence"), c.silences_as_it_holds);
  }
  // Opened again so that s9 is entered afresh: the recording must start with the jump itself, and
  // the ticks after it must neither silence nor stop it.
  events("open u_36_less_4_6_se_c");
  EXPECT_TRUE(has(events("jump s9"), "sound", "snd/g_say_the_next_word.mp3"));
  const Json held = events("tick 30");
  EXPECT_FALSE(has(held, "silence"));
  EXPECT_FALSE(has(held, "stop"));
}

TEST_F(Unit36, NilaAsksHerQuestionInTwoHalvesThatFollowEachOther) {
  events("open u_36_less_4_6_se_c");
  events("jump s11");
  // Both recordings start within these same ticks, so it is their caption times that must keep the
  // halves apart.
  const Json asked = events("tick 40");
  EXPECT_TRUE(has(asked, "sound", "snd/friends_can_you_grandparents.mp3"));
  EXPECT_TRUE(has(asked, "sound", "snd/friends_can_grandparents.mp3"));

  const auto [first_begins, first_ends] = heard_between("friends_can_you_grandparents");
  const auto [second_begins, second_ends] = heard_between("friends_can_grandparents");
  EXPECT_EQ(first_begins, 0);
  EXPECT_GT(second_begins, first_ends);  // The second half waits, silent, for the first.
  // If the first half ended at 2.0, the second would have to begin after 2.0 and before 2.6.
  EXPECT_LT(second_begins, first_ends + 0.6);
  EXPECT_GT(second_ends, second_begins);
}

TEST_F(Unit36, EachOfTheFourLateAnswersIsSpokenOnlyAfterItsOwnTouch) {
  struct Case {
    std::string slide, key, answer, recording;
  };
  const std::vector<Case> cases{{"s9", "btn_1", "chan_1_61", "snd/18.mp3"},
                                {"s9", "btn_2", "chan_3_62", "snd/20.mp3"},
                                {"s11", "btn_1", "chan_41_64", "snd/25.mp3"},
                                {"s11", "btn_2", "chan_5_65", "snd/30.mp3"}};
  // The movie is opened anew for each case, so the other answer on the same slide has not been
  // touched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    events("open u_36_less_4_6_se_b");
    events("jump " + c.slide);
    // A long wait without a touch must not bring the answer, which still rests on frame 1.
    EXPECT_FALSE(has(events("tick 60"), "sound", c.recording));
    EXPECT_EQ(clip(c.answer).at("frame"), 1);
    EXPECT_FALSE(has(touch(c.key), "sound", c.recording));  // It shows first, and speaks later.
    EXPECT_TRUE(has(events("tick 20"), "sound", c.recording));
    EXPECT_FALSE(clip(c.key).at("visible"));
  }
}

TEST_F(Unit36, TheMatchingGameComesBackWholeAfterItsReplayKey) {
  events("open u_36_less_1_3_se_a");
  events("jump s3");
  events("tick 10");
  // Kept as text from before the drag, to compare with the item's place after the replay.
  const std::string home = middle(clip("item_a"));
  events("move " + home);
  events("press " + home);
  events("move " + middle(clip("hit_1")));
  events("release " + middle(clip("hit_1")));
  events("tick 30");
  // Without this the checks after the replay would prove nothing, as an item that never left would
  // pass them too.
  ASSERT_FALSE(clip("item_a").at("visible"));

  touch("button_13");
  events("tick 10");
  EXPECT_TRUE(clip("item_a").at("visible"));
  EXPECT_EQ(middle(clip("item_a")), home);
  EXPECT_EQ(clip("mov_3_42").at("frame"), 2);
}

}  // namespace
}  // namespace tolva::drive
