// Unit 38 played through tolva-drive: its one-tab section, its keys that wait for their intros,
// and the shop section whose slides run a frame late from slide 7 on.
#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

class Unit38 : public DriveTest {
 protected:
  /// The key `key` inside the clip `holder`.
  Json key(const std::string& holder, const std::string& key) {
    const Json outer = clip(holder);
    const Json* found = find(outer, key);
    if (found == nullptr) throw std::runtime_error(holder + " holds no " + key);
    return *found;
  }
};

TEST_F(Unit38, TheShopSectionBRunsAFrameLaterFromTheStopOfSlide7) {
  struct Case {
    std::string movie, slide;
    int holds_at;
  };
  for (const Case& c :
       {Case{"u_38_less_4_5_se_a", "s7", 74}, Case{"u_38_less_4_5_se_a", "s28", 243},
        Case{"u_38_less_4_5_se_b", "s6", 66}, Case{"u_38_less_4_5_se_b", "s7", 75},
        Case{"u_38_less_4_5_se_b", "s8", 83}, Case{"u_38_less_4_5_se_b", "s28", 244}}) {
    SCOPED_TRACE(c.movie + " " + c.slide);
    events("open " + c.movie);
    events("jump " + c.slide);
    events("tick 30");
    EXPECT_EQ(tree().at("frame"), c.holds_at);
  }
}

// Only the first tab is wired, and it moves itself alone.
TEST_F(Unit38, TheKeepingCleanWordsHaveOneTab) {
  events("open u_38_less_1_3_se_a");
  touch(clip("start"));
  events("tick 10");
  const Json second = clip("button_2");
  EXPECT_TRUE(second.at("wired").empty());
  touch(clip("nxt_btn"));
  events("tick 10");
  touch(clip("button_1"));
  events("tick 10");
  EXPECT_EQ(tree().at("slide_jamping"), 1);
  EXPECT_EQ(clip("button_1").at("box").at(1), 8);
  EXPECT_EQ(clip("button_2").at("box"), second.at("box"));
}

// Each word's key waits for its picture to arrive; from then on every touch shows and says it.
TEST_F(Unit38, EachWordIsShownAndSaidOnlyOnceItsBoardIsWired) {
  struct Case {
    std::string slide, board, recording;
  };
  for (const Case& c :
       {Case{"s1", "sec_1_22", "snd/soap.mp3"}, Case{"s2", "sec_2_27", "snd/nails.mp3"},
        Case{"s3", "sec_3_30", "snd/clip.mp3"}, Case{"s4", "sec_4_32", "snd/toilet.mp3"}}) {
    SCOPED_TRACE(c.board);
    events("open u_38_less_1_3_se_a");
    events("jump " + c.slide);
    events("tick 5");
    EXPECT_FALSE(has(touch(key(c.board, "button_15")), "sound", c.recording));
    EXPECT_EQ(key(c.board, "ans_1").at("frame"), 1);
    events("tick 40");
    for (int time = 0; time < 2; ++time) {
      EXPECT_TRUE(has(touch(key(c.board, "button_15")), "sound", c.recording));
      events("tick 2");
      EXPECT_GT(key(c.board, "ans_1").at("frame"), 1);
    }
  }
}

TEST_F(Unit38, TheFirstWordOfTheSchoolThingsTakesTheHintAway) {
  events("open u_38_less_4_5_se_b");
  events("jump s2");
  events("tick 70");
  ASSERT_TRUE(key("acti_1_23", "blink").at("visible"));
  const std::vector<std::pair<std::string, std::string>> words{{"button_17", "snd/bag.mp3"},
                                                               {"button_15", "snd/pencil.mp3"},
                                                               {"button_18", "snd/chalk.mp3"},
                                                               {"button_16", "snd/book.mp3"}};
  for (const auto& [button, recording] : words) {
    EXPECT_TRUE(has(touch(key("acti_1_23", button)), "sound", recording)) << button;
    EXPECT_FALSE(key("acti_1_23", "blink").at("visible"));
  }
}

}  // namespace
}  // namespace tolva::drive
