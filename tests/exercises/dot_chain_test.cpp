/*
 * Touches the dots of a three-dot chain in turn and checks the frame that the chain stands on. It
 * waits on frame 11 for its first dot; a touch on the dot that is due moves it on and brings the
 * next dot to the stage. So the tests click in order, after enough ticks to reach 11. Once the
 * last dot is touched, the chain plays on to its end.
 */
#include "support/movie_test.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {
namespace {

using DotChain = MovieTest;

// Ends in a newline, so that a test can append further top-level keys. Only the middle dot names
// its button; the others are found as btn_1 and button_3.
const std::string triangle = R"(
kind: dot chain
drawing: dot-fish
dots: [[20, 20], {at: [120, 80], button: button_2}, [220, 20]]
)";

TEST_F(DotChain, WaitsForItsIntroAndTakesTheDotsOnlyInOrder) {
  Clip& chain = show(triangle + "intro: {hand_off: {frame: 30, to: line_0}}\nend: 20");
  tick(28);
  EXPECT_EQ(chain.frame(), 1);
  tick(100);
  EXPECT_EQ(chain.frame(), 11);

  const Point first = clip("btn_1").box().centre();
  click("btn_1");
  EXPECT_EQ(find("button_3"), nullptr);
  click("button_2");  // Wired within the touch before.
  stage.press(first);
  stage.release(first);
  tick(50);
  EXPECT_EQ(chain.frame(), 13);

  click("button_3");
  tick(100);
  EXPECT_EQ(chain.frame(), 20);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(DotChain, EveryDotIsWideEnoughForTheLongestNumberOfItsChain) {
  Clip& chain = show(triangle + "first: 98");
  tick(12);
  ASSERT_EQ(chain.frame(), 11);
  // Counting from 98, the three dots read 98, 99 and 100.
  const double hundred = ruler().width("100", {24, true});
  const Rect first = clip("btn_1").box();
  EXPECT_GT(first.width, hundred + 6) << "98 is as wide as the 100 to come";
  click("btn_1");
  EXPECT_EQ(clip("button_2").box().width, first.width);
}

// A dot on the edge of the sheet still stands on the paper, whole.
TEST_F(DotChain, DotsAtTheEdgesOfTheSheetStandInsideThePaper) {
  Clip& chain = show(R"(
kind: dot chain
drawing: dot-fish
dots: [[1, 1], {at: [120, 99], button: button_2}, [239, 1]]
)");
  tick(12);
  ASSERT_EQ(chain.frame(), 11);
  View view;
  view.update(stage);
  // Starts empty and grows to the largest sight by area, which is taken to be the paper.
  Rect paper;
  for (const View::Sight& sight : view.sights()) {
    if (sight.box.width * sight.box.height > paper.width * paper.height) paper = sight.box;
  }
  for (const char* dot : {"btn_1", "button_2", "button_3"}) {
    EXPECT_TRUE(paper.contains(clip(dot).box())) << dot;
    // The next dot is not on stage until this one is touched. The string_view compares letters,
    // where two plain pointers would compare addresses.
    if (std::string_view(dot) != "button_3") click(dot);
  }
}

TEST_F(DotChain, MayStartByItselfAndPlaysItsFinaleThoughItsDotsHold) {
  Clip& chain = show(triangle + "then_hold: yes\nfinale: line_9\nlabels: {line_9: 16}\nend: 40");
  tick(10);
  for (const char* dot : {"btn_1", "button_2", "button_3"}) click(dot);
  // No tick has passed: the last touch itself jumps to the finale's label.
  EXPECT_EQ(chain.frame(), 16);
  tick(100);
  EXPECT_EQ(chain.frame(), 40);
}

TEST_F(DotChain, OnceFinishedSaysWhatItDrewAndThenHowToGoOn) {
  show(triangle + "shows: It’s a fish!\nway_on: Touch the left arrow.");
  const auto opacity = [&](std::string_view words) {
    View view;
    view.update(stage);
    double most = 0;
    for (const View::Sight& sight : view.sights()) {
      if (sight.clip->symbol().figure->text == words) most = std::max(most, sight.opacity);
    }
    return most;
  };
  tick(10);
  for (const char* dot : {"btn_1", "button_2", "button_3"}) click(dot);
  tick(30);
  EXPECT_EQ(opacity("It’s a fish!"), 1);
  EXPECT_EQ(opacity("Touch the left arrow."), 0);
  // One goes before the other comes, so that the two are never printed over each other.
  for (int ticks = 0; ticks < 100; ++ticks) {
    tick(1);
    EXPECT_TRUE(opacity("It’s a fish!") == 0 || opacity("Touch the left arrow.") == 0) << ticks;
  }
  EXPECT_EQ(opacity("It’s a fish!"), 0);
  EXPECT_EQ(opacity("Touch the left arrow."), 1);

  // Words that are too long are noted in `problems` and the movie is still returned; read does not
  // throw for them.
  const Movie too_long = read(triangle + "way_on: Touch the left arrow to play the next game.");
  EXPECT_EQ(too_long.problems.size(), 1);
}

TEST_F(DotChain, RefusesWhatCouldNotBeFinished) {
  // The third dot waits on frame 13, so an end at 12 would come before it.
  for (const std::string& yaml : {triangle + "end: 12", triangle + "finale: line_1",
                                  std::string("{kind: dot chain, drawing: dot-fish, dots: []}")}) {
    EXPECT_THROW(read(yaml), Problem) << yaml;
  }
}

}  // namespace
}  // namespace tolva::testing
