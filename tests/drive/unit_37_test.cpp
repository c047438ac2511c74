// Unit 37 played through tolva-drive: every question of the healthy food section has an answer
// that is heard.
#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

using Unit37 = DriveTest;

// Slides 5 to 7 share one card, whose key starts a spoken answer of its own on each.
TEST_F(Unit37, EachOfTheFourQuestionsOnHealthyFoodIsAnsweredAloudAfterItsTouch) {
  struct Case {
    std::string slide, card, answer, answer_class, recording;
  };
  const std::vector<Case> cases{
      {"s4", "ans_que_608", "ans_1", "ans_1_614", "snd/we_should_eat_healthy_food.mp3"},
      {"s5", "ans_que_2_615", "ans_2", "ans_2_616",
       "snd/fruits_like_pineapple_etc_are_healthy.mp3"},
      {"s6", "ans_que_2_615", "ans_2", "ans_3_618", "snd/ice-cream_unhealthy_food.mp3"},
      {"s7", "ans_que_2_615", "ans_2", "ans_4_620",
       "snd/no_burgers_is_not_very_ healthy_food.mp3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slide);
    events("open u_37_less_1_3_se_b");
    events("jump " + c.slide);
    EXPECT_FALSE(has(events("tick 80"), "sound", c.recording));
    const Json card = clip(c.card);
    const Json* answer = find(card, c.answer);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->at("class"), c.answer_class);
    EXPECT_EQ(answer->at("frame"), 1);
    touch("button_9");
    EXPECT_TRUE(has(events("tick 25"), "sound", c.recording));
  }
}

}  // namespace
}  // namespace tolva::drive
