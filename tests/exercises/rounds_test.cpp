#include <string>

#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {
namespace {

using Rounds = MovieTest;

/// Three steps, of which the second is a worked example.
constexpr auto chain_with_an_example = R"(
kind: step chain
wiring: 5
ends: 20
row:
  - {round: 1, shows: 12, says: snd/12.mp3}
  - {round: 2, shows: 13, says: snd/13.mp3, by_itself: yes, meanwhile: It comes by itself.}
  - {round: 3, shows: 14, says: snd/14.mp3}
)";

TEST_F(Rounds, AStepChainMovesOnAfterTheLastTouchAndPassesExamplesByItself) {
  Clip& chain = show(chain_with_an_example);
  tick(30);
  click("button_1");
  tick(10);
  click("button_1");
  tick(17);
  EXPECT_EQ(chain.frame(), 5);
  tick();
  EXPECT_EQ(chain.frame(), 6);
  EXPECT_EQ(find("button_1"), nullptr);

  tick(10);
  click("button_2");  // Neither hastens nor delays the example.
  tick(8);
  EXPECT_EQ(chain.frame(), 7);
  click("button_3");
  tick(100);
  EXPECT_EQ(chain.frame(), 8);
  EXPECT_EQ(heard(), (Heard{"snd/12.mp3", "snd/12.mp3", "snd/13.mp3", "snd/14.mp3"}));
}

TEST_F(Rounds, AStepChainsWorkedExampleShowsWhatItsRoundSaysMeanwhile) {
  Clip& chain = show(chain_with_an_example);
  tick(30);
  click("button_1");
  while (chain.frame() < 6) tick();
  tick(5);
  EXPECT_NE(words_in_view().find("It comes by itself."), std::string::npos);
  tick(30);
  EXPECT_EQ(chain.frame(), 7);
  EXPECT_EQ(words_in_view().find("by itself"), std::string::npos);
}

TEST_F(Rounds, AStepChainsWorkedExampleLeavesTimeToCallItOutFirst) {
  std::string movie = chain_with_an_example;
  movie.replace(movie.find("by_itself"), 0, "ends: 48, ");
  Clip& chain = show(movie);
  tick(30);
  click("button_1");
  while (chain.frame() < 6) tick();
  tick(20);
  EXPECT_EQ(words_in_view().find("13"), std::string::npos);
  tick(20);
  EXPECT_NE(words_in_view().find("13"), std::string::npos);
  EXPECT_EQ(chain.frame(), 6);
}

TEST_F(Rounds, StepsMayLieApartAndBeSentOnByTheirAnswers) {
  Clip& chain = show(R"(
kind: step chain
button: btn_23
timer: none
stops: yes
hides_itself: yes
ends: 10
end: 30
row:
  - {round: 3, shows: 3, frame: 20, waits: 24}
  - {round: 1, shows: 1, then_hold: yes}
  - {round: 2, shows: 2, frame: 6, waits: 9}
)");
  for (const auto& [button, rests] : {std::pair{"btn_23", 6}, {"btn_24", 24}, {"btn_25", 30}}) {
    click(button);
    EXPECT_FALSE(clip(button).visible());
    tick(40);
    EXPECT_EQ(chain.frame(), rests);
  }
  EXPECT_EQ(clip("ans_1").frame(), 10);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(Rounds, OnlyTheNumberOfItsRoundAnswersInANumberGame) {
  Clip& game = show(R"(
kind: number game
grid:
  - {round: 2, shows: 8, says: snd/8.mp3, answer_speaks: no, ends: 20}
  - {round: 1, shows: 1, says: snd/1.mp3}
)");
  EXPECT_EQ(find("btn_2"), nullptr);
  click("button_2");
  click("btn_1");
  tick(12);
  EXPECT_EQ(game.frame(), 1);
  tick();
  click("button_3");
  click("btn_2");
  tick(100);
  EXPECT_EQ(game.frame(), 25);
  EXPECT_EQ(heard(), (Heard{"snd/1.mp3", "snd/1.mp3", "snd/8.mp3"}));
}

// The game goes on to the next round at once, but the tick on the number found stands on for as
// long as any verdict does, for the class to see it from the back of the room.
TEST_F(Rounds, ANumberFoundKeepsItsTickWhileTheNextRoundBegins) {
  Clip& game = show(R"(
kind: number game
grid:
  - {round: 1, shows: 1, says: snd/1.mp3}
  - {round: 2, shows: 8, says: snd/8.mp3}
)");
  click("btn_1");
  tick(20);
  EXPECT_EQ(game.frame(), 2);
  tick(40);
  EXPECT_GT(clip("listner_1").frame(), 1);
  tick(20);
  EXPECT_EQ(clip("listner_1").frame(), 1);
}

TEST_F(Rounds, ARoundOfANumberGameHoldsItsIdleKeysOnItsOwnFrameOnly) {
  Clip& game = show(R"(
kind: number game
grid:
  - {round: 1, shows: 1, says: snd/1.mp3}
  - {round: 2, shows: 2, says: snd/2.mp3, idle: [mike_2]}
)");
  EXPECT_EQ(find("mike_2"), nullptr);
  click("btn_1");
  tick(20);
  ASSERT_EQ(game.frame(), 2);
  ASSERT_NE(find("mike_2"), nullptr);
  EXPECT_TRUE(find("mike_2")->wires().empty());
  EXPECT_TRUE(find("mike_2")->box().empty());
  click("btn_2");
  tick(20);
  EXPECT_GT(game.frame(), 2);
  EXPECT_EQ(find("mike_2"), nullptr);
}

TEST_F(Rounds, AWrongKeyFeelsLikeTheRightOneButOnlyShakes) {
  Clip& chain = show(R"(
kind: step chain
choose: yes
row:
  - {round: 1, shows: 2, says: snd/2.mp3}
  - {round: 2, shows: 4, says: snd/4.mp3}
)");
  const Point second = clip("button_1").box().at(1.7, 0.5);
  const auto shakes = [&] {
    stage.press(second);
    stage.release(second);
    return stage.target_at(second)->playing();
  };
  stage.move(second);
  ASSERT_TRUE(stage.shows_hand());
  EXPECT_TRUE(shakes());
  tick(100);
  EXPECT_EQ(chain.frame(), 1);
  EXPECT_EQ(heard(), Heard{});

  click("button_1");
  EXPECT_FALSE(shakes()) << "it is right now, although its step has not opened yet";
  tick(100);
  EXPECT_EQ(stage.target_at(second), find("button_2"));
}

/// The green ticks painted: discs of the colour of a right answer.
struct Ticks : BlankPainter {
  void fill(const Path& path, Colour colour) override {
    if (colour.rgb == theme::right.rgb && !path.steps.empty()) ++count;
  }
  int count = 0;
};

// A number chosen in its turn keeps its tick while the next is chosen, so that the class sees
// how far the order has gone.
TEST_F(Rounds, EachNumberChosenInItsTurnKeepsItsTick) {
  show(R"(
kind: step chain
choose: yes
row:
  - {round: 1, shows: 2, says: snd/2.mp3}
  - {round: 2, shows: 4, says: snd/4.mp3}
  - {round: 3, shows: 6, says: snd/6.mp3}
)");
  const auto ticks = [&] { return paint_with<Ticks>().count; };
  EXPECT_EQ(ticks(), 0);
  click("button_1");
  tick(100);
  EXPECT_EQ(ticks(), 1);
  click("button_2");
  tick(100);
  EXPECT_EQ(ticks(), 2);
}

TEST_F(Rounds, AChainedBoardUncoversTheNextKeyWhenTheAnswerHasPlayed) {
  show(R"(
kind: chained reveal board
row:
  - {round: 1, shows: 1, says: snd/1.mp3}
  - {round: 2, shows: 2, says: snd/2.mp3, speaks_late: yes}
)");
  click("btn_23");
  EXPECT_FALSE(clip("blink_1").visible());
  tick(9);
  EXPECT_FALSE(clip("btn_24").visible());
  tick();
  EXPECT_FALSE(clip("btn_23").visible());
  EXPECT_EQ(clip("blink_2").frame(), 2);
  click("btn_24");
  EXPECT_EQ(heard(), Heard{"snd/1.mp3"});
  tick(10);
  EXPECT_EQ(heard(), Heard{"snd/2.mp3"});
  EXPECT_FALSE(clip("btn_24").visible());
}

// A hand points at a key from its corner, reaching out beyond its side; on a card large enough to
// hold it, as a picture card that is touched as a whole, it stays within the card, so that it is
// not taken for a hint at the card beside it, nor lies over the note below.
TEST_F(Rounds, AHintHandLiesWithinACardThatCanHoldItAndPointsAtAKeyFromItsCorner) {
  struct Target {
    std::string what;
    std::string yaml;
    bool within;
  };
  for (const Target& each :
       std::vector<Target>{{"a key",
                            "{kind: clip, row: [{kind: sound board, button: b, says: snd/a.mp3, "
                            "hint: ind_1, text: cat}, dog, "
                            "hen, pig, cow, ant, bee, owl, yak]}",
                            false},
                           {"a picture card",
                            "{kind: sound board, button: b, says: snd/a.mp3, hint: ind_1, "
                            "row: [{picture: cat, zoom: 2}, cat]}",
                            true}}) {
    SCOPED_TRACE(each.what);
    show(each.yaml);
    tick(30);
    const HandWatch watch = paint_with<HandWatch>();
    ASSERT_TRUE(watch.seen);
    const Rect target = clip("b").box();
    EXPECT_TRUE(watch.where.overlaps(target));
    // Not past its side, where the next card would stand.
    const bool within = watch.where.x >= target.x && watch.where.right() <= target.right() &&
                        watch.where.bottom() <= target.bottom() + 10;  // As it taps.
    EXPECT_EQ(within, each.within)
        << "hand at " << watch.where.x << "," << watch.where.y << " " << watch.where.width << " in "
        << target.x << "," << target.y << " " << target.width << "x" << target.height;
  }
}

TEST_F(Rounds, AChainedBoardsHandWaitsForTheClassToCountAtEveryKey) {
  show(R"(
kind: chained reveal board
hint_waits: 48
row:
  - {round: 1, shows: 1}
  - {round: 2, shows: 2}
)");
  const auto hand_seen = [&] { return paint_with<HandWatch>().seen; };
  tick(40);
  EXPECT_FALSE(hand_seen()) << "before the class has counted the first";
  tick(20);
  EXPECT_TRUE(hand_seen());
  click("btn_23");
  tick(12);  // Until the answer has played and the second key opens.
  ASSERT_TRUE(clip("btn_24").visible());
  tick(30);
  EXPECT_FALSE(hand_seen()) << "before the class has counted the second";
  tick(30);
  EXPECT_TRUE(hand_seen());
}

TEST_F(Rounds, AChainedBoardsKeysToComeAreQuestionMarksWithNoLineToWriteOn) {
  for (const char* yaml : {
           "{kind: chained reveal board, row: [{round: 1, shows: 1}, {round: 2, shows: 2}]}",
           "{kind: chained reveal board, at_once: yes, row: [{round: 1, shows: 1}, {round: 2, "
           "shows: 2}]}",
       }) {
    show(yaml);
    tick(30);  // Until the keys have come in.
    ASSERT_FALSE(clip("btn_24").visible()) << yaml;
    View view;
    view.update(stage);
    Marks marks;
    view.paint(marks, clip("btn_24").box());
    EXPECT_EQ(marks.texts, "?") << yaml;
    EXPECT_EQ(marks.lines, 0) << yaml;
  }
}

TEST_F(Rounds, AStepChainsStepsToComeAreQuestionMarksWithNoLineToWriteOn) {
  show(R"(
kind: step chain
wiring: 5
ends: 20
row:
  - {round: 1, shows: 12}
  - {round: 2, shows: 13}
  - {round: 3, shows: 14}
)");
  tick(30);
  ASSERT_NE(find("button_1"), nullptr);
  ASSERT_EQ(find("button_2"), nullptr);
  View view;
  view.update(stage);
  Marks marks;
  view.paint(marks);
  // The key of the first step, and one plain "?" for each of the two to come.
  EXPECT_EQ(marks.texts, "???");
  EXPECT_EQ(marks.lines, 0);
}

TEST_F(Rounds, AChainedBoardMayWaitForAnIntroAndUncoverAtOnce) {
  Clip& board = show(R"(
kind: chained reveal board
at_once: yes
wiring: 2
cover: n_10
row: [{round: 1, shows: 1}, {round: 2, shows: 2}]
also: {kind: hand-off, hand_off: {frame: 10, to: 2}, until: 1}
)");
  tick(8);
  EXPECT_EQ(board.frame(), 1);
  // While the intro plays, its keys to come are question marks already, not empty plates.
  View view;
  view.update(stage);
  Marks marks;
  view.paint(marks);
  EXPECT_EQ(marks.texts, "??");
  tick();
  click("btn_23");
  EXPECT_FALSE(clip("n_10").visible());
  tick(30);
  EXPECT_TRUE(clip("btn_24").visible());
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(Rounds, AListeningQuizKeepsItsWrongKeysWiredButMovesThem) {
  Clip& quiz = show(R"(
kind: listening quiz
rounds:
  - {shows: 1, among: [1, 2, 3, 4, 5, 6], says: snd/1.mp3, ends: 24}
  - {shows: 9, among: [4, 5, 6, 7, 8, 9], says: snd/9.mp3}
)");
  const Rect first_place = clip("button_2").box();
  click("snd_1");
  click("button_2");
  tick(21);
  EXPECT_EQ(quiz.frame(), 1);
  tick();
  EXPECT_TRUE(first_place.contains(clip("btn_1").box().centre()));
  click("btn_3");
  EXPECT_EQ(clip("sad3").frame(), 2);
  tick(50);
  click("snd_2");
  click("button_3");
  tick(50);
  EXPECT_EQ(quiz.frame(), 3);
  EXPECT_EQ(heard(), (Heard{"snd/1.mp3", "snd/9.mp3"}));
}

TEST_F(Rounds, AnExerciseThatCouldNotBeFinishedIsAProblem) {
  for (const char* yaml : {
           "{kind: step chain}",
           "{kind: step chain, row: [{round: 1, frame: 5}, {round: 2}]}",
           "{kind: number game, row: [{round: 1}, {round: 3}]}",
           "{kind: chained reveal board, row: [{round: 1}, {round: 3}, {round: 3}]}",
           "{kind: listening quiz, rounds: [{shows: 7, among: [1, 2, 3, 4, 5, 6]}]}",
       }) {
    EXPECT_THROW(read(yaml), Problem) << yaml;
  }
}

}  // namespace
}  // namespace tolva::testing
