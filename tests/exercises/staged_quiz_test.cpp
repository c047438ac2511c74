/*
 * Plays two staged quizzes by touches and ticks, checking after them the quiz's frame, its
 * feedback clips and what was heard. In the first, the keys go once a question is answered
 * rightly; in the second they stay, so a right or wrong touch can still come while an advance clip
 * is running.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using StagedQuiz = MovieTest;

TEST_F(StagedQuiz, OnlyARightAnswerMovesItOnAndTakesTheOldKeysAway) {
  Clip& quiz = show(R"(
kind: staged quiz
wrong: {starts: [words, sad_1]}
questions:
  - {frame: 1, right: a, advance: sa1, row: [{button: a, text: 1}, {button: b, text: 2}]}
  - {frame: 9, right: d, advance: sa2, row: [{button: c, text: 3}, {button: d, text: 4}]}
end: 15
)");
  click("b");
  tick(5);
  EXPECT_EQ(quiz.frame(), 1);
  EXPECT_EQ(clip("sad_1").frame(), 7);
  click("a");
  // The key is gone at once, before a tick has run, though the quiz itself has yet to move on.
  EXPECT_EQ(find("a"), nullptr);
  tick(6);
  EXPECT_EQ(quiz.frame(), 8);
  EXPECT_GT(clip("happy").frame(), 1);
  // The praise of the first question goes as the second is asked: what waits is the second's.
  tick(14);
  EXPECT_EQ(quiz.frame(), 9);
  EXPECT_EQ(clip("happy").frame(), 1);
  click("d");
  tick(20);
  EXPECT_EQ(quiz.frame(), 15);
  EXPECT_EQ(find("c"), nullptr);
  // The last praise stays with the end.
  EXPECT_GT(clip("happy").frame(), 1);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(StagedQuiz, ASecondRightTouchDelaysAnAdvanceClipAndAWrongOneDoesNot) {
  Clip& quiz = show(R"(
kind: staged quiz
questions:
  - frame: 1
    right: {button: a, starts: none}
    advance: {name: correct, hand_off: {frame: 12, to: 2nd}}
    row: [{button: a, text: 1}, {button: b, text: 2}]
  - frame: 2
    advance: {name: next, hand_off: {frame: 12, to: 3rd}}
    show:
      kind: right/wrong choice
      right: {button: c, starts: [happy, parent.next]}
      row: [{button: c, text: 3}, {button: d, text: 4}]
end: 3
)");
  click("a");
  tick(5);
  click("a");
  tick(9);
  click("b");
  // The quiz moves on ten ticks after the latest right touch, not ten after the first: nine have
  // passed here, and the wrong touch must not start the count again.
  EXPECT_EQ(quiz.frame(), 1);
  tick();
  EXPECT_EQ(quiz.frame(), 2);
  click("c");
  tick(10);
  EXPECT_EQ(quiz.frame(), 3);
  EXPECT_EQ(heard(), Heard{});
}

}  // namespace
}  // namespace tolva::testing
