/*
 * Clicks through a three-button board and checks which clips stay visible, how far an answer has
 * played and which sounds were heard.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using ExclusiveRevealBoard = MovieTest;

TEST_F(ExclusiveRevealBoard, ShowsOnlyTheAnswerLastChosen) {
  show(R"(
kind: exclusive reveal board
hint: blink
row:
  - {button: btn_1, answer: rat, shows: rat, says: snd/rat.mp3}
  - {button: btn_2, answer: bed, shows: bed, says: snd/bed.mp3}
  - {button: btn_3, answer: hen, shows: hen, says: snd/hen.mp3}
)");
  const auto visible = [&] {
    std::vector<std::string> names{"blink", "rat", "bed", "hen"};
    std::erase_if(names, [&](const std::string& name) { return !clip(name).visible(); });
    return names;
  };
  // Before any choice the hint and all three answers are visible, so the later checks prove that
  // clicks hide them.
  EXPECT_THAT(visible(), ::testing::SizeIs(4));

  click("btn_1");
  click("btn_2");
  tick(3);
  EXPECT_THAT(visible(), ::testing::ElementsAre("bed"));
  // Its click put rat on frame 2, and three ticks make 5.
  EXPECT_EQ(clip("rat").frame(), 5) << "a hidden answer plays on";

  click("btn_1");
  tick(3);
  click("btn_1");
  EXPECT_THAT(visible(), ::testing::ElementsAre("rat"));
  // Choosing the answer already shown restarts it from 5 to 2, and its sound is heard again.
  EXPECT_EQ(clip("rat").frame(), 2);
  EXPECT_EQ(heard(), (Heard{"snd/rat.mp3", "snd/bed.mp3", "snd/rat.mp3", "snd/rat.mp3"}));
}

}  // namespace
}  // namespace tolva::testing
