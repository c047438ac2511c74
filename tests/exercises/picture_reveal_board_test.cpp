/*
 * Touches the second key of a two-key board twice, 20 frames apart, and checks that each touch
 * silences other sound before speaking, turns that key alone and leaves the hint hidden.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using PictureRevealBoard = MovieTest;

TEST_F(PictureRevealBoard, TurnsOnlyTheTouchedKeyWhichSpeaksAloneEveryTime) {
  show(R"(
kind: picture reveal board
hint: ind_1
row: [{button: a, shows: ant, says: snd/a.mp3}, {button: b, shows: bee, says: snd/b.mp3}]
)");
  click("b");
  tick(20);
  click("b");
  EXPECT_EQ(heard(), (Heard{"silence", "snd/b.mp3", "silence", "snd/b.mp3"}));
  EXPECT_EQ(clip("a").frame(), 1);
  EXPECT_EQ(clip("b").frame(), 2);
  EXPECT_FALSE(clip("ind_1").visible());
}

}  // namespace
}  // namespace tolva::testing
