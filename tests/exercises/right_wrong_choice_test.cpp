#include <functional>

#include "scene/cards.hpp"
#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"

namespace tolva::testing {
namespace {

using RightWrongChoice = MovieTest;

TEST_F(RightWrongChoice, TheRightKeyStartsItsClipsAndTheWrongOnesStayLive) {
  show(R"(
kind: right/wrong choice
right: {button: b, starts: [happy, ans], answer: m_1, hides_itself: yes}
column:
  - {name: ans, kind: answer, text: cat, cue: {frame: 5, play: snd/cat.mp3}}
  - row: [{button: a, text: dog}, {button: b, text: cat}, {button: c, text: ant, starts: own}]
)");
  click("b");
  for (const char* name : {"happy", "ans", "m_1"}) EXPECT_EQ(clip(name).frame(), 2) << name;
  EXPECT_FALSE(clip("b").visible());
  click("a");
  tick(5);
  EXPECT_EQ(clip("own").frame(), 1);
  click("a");
  click("c");
  EXPECT_EQ(clip("sad").frame(), 2);
  EXPECT_EQ(clip("own").frame(), 2);
  EXPECT_EQ(clip("happy").frame(), 7);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/cat.mp3"}));
}

TEST_F(RightWrongChoice, ItsPraiseMayFillInTheGapThatTheRightWordBelongsIn) {
  show(R"(
kind: right/wrong choice
right: {button: b, starts: correct}
column:
  - sentence: [A, {name: correct, kind: feedback, verdict: right, text: cat, before: {gap: ""}}, mews.]
  - row: [{button: a, text: dog, starts: incorrect}, {button: b, text: cat}]
)");
  const auto shows = [&](std::string_view words) {
    return std::ranges::any_of(family_of(clip("correct")), [&](const Clip* each) {
      return each->visible() && each->symbol().figure && each->symbol().figure->text == words;
    });
  };
  EXPECT_FALSE(shows("cat"));
  EXPECT_FALSE(shows("Well done!"));
  click("b");
  tick(20);
  EXPECT_TRUE(shows("cat"));
  EXPECT_TRUE(shows("Well done!"));
  click("a");
  tick(20);
  EXPECT_TRUE(shows("cat"));  // A finished task stays finished.
  EXPECT_GT(clip("incorrect").frame(), 1);
}

TEST_F(RightWrongChoice, KeysSpeakOnlyOnceTheStartKeyHasLedToTheWiringFrame) {
  show(R"(
kind: right/wrong choice
start_key: {button: go, frame: 3, to: a1}
wiring: 6
hint: blink
right: {button: b, says: snd/2.mp3, silence_first: yes}
wrong: {says: snd/1.mp3}
row: [{button: ear, listen: yes, says: snd/3.mp3}, {button: a, text: 1}, {button: b, text: 2}]
)");
  tick(10);
  click("b");
  click("go");
  tick(10);
  click("ear");
  EXPECT_TRUE(clip("blink").visible());
  EXPECT_EQ(clip("sad").frame(), 1);
  click("a");
  EXPECT_FALSE(clip("blink").visible());
  click("b");
  EXPECT_EQ(heard(), (Heard{"snd/3.mp3", "snd/1.mp3", "silence", "snd/2.mp3"}));
}

// A scene's picture may be larger than the scene, as a wide picture is whose square box is
// higher than the card. A key takes touches on its card alone: the Listen key above keeps its own,
// and the empty stage below the cards is no choice.
TEST_F(RightWrongChoice, AKeyTakesTouchesOnlyOnItsCardNotWhereItsPictureReaches) {
  show(R"(
kind: right/wrong choice
right: {button: b, says: snd/2.mp3}
wrong: {says: snd/1.mp3}
column:
  - {button: ear, listen: yes, says: snd/3.mp3, text: Listen}
  - row:
      - {button: a, scene: [{picture: cat, at: [50, 50], size: 160}], aspect: 1.6}
      - {button: b, scene: [{picture: dog, at: [50, 50], size: 160}], aspect: 1.6}
)");
  tick(2);
  const Rect ear = clip("ear").box();
  for (const char* key : {"a", "b"}) {
    const Clip& choice = clip(key);
    const Rect card = choice.children().front()->box();
    const Rect reach = choice.box();
    ASSERT_TRUE(reach.overlaps(ear)) << key << ": the picture should reach over the Listen key";
    ASSERT_GT(reach.bottom(), card.bottom() + 10) << key;
    const Rect overlap = reach & ear;
    EXPECT_EQ(stage.target_at(overlap.centre()), &clip("ear")) << key;
    EXPECT_EQ(stage.target_at({card.centre().x, (card.bottom() + reach.bottom()) / 2}), nullptr)
        << key;
    EXPECT_EQ(stage.target_at(card.centre()), &choice) << key;
  }
  const Rect overlap = clip("b").box() & ear;
  stage.press(overlap.centre());
  stage.release(overlap.centre());
  EXPECT_EQ(heard(), Heard{"snd/3.mp3"});
}

// Once the right key has been touched, "Try again." is not heard from a wrong key any more, but
// a key still says its own word.
TEST_F(RightWrongChoice, OnceFinishedAWrongKeyNoLongerSaysTryAgain) {
  show(R"(
kind: right/wrong choice
right: {button: b, says: snd/well_done.mp3}
wrong: {says: snd/oops.mp3}
row:
  - {button: ear, listen: yes, says: snd/cat.mp3}
  - {button: a, text: dog}
  - {button: c, text: ant, says: snd/ant.mp3}
  - {button: b, text: cat}
)");
  click("a");
  click("c");
  EXPECT_EQ(heard(), (Heard{"snd/oops.mp3", "snd/ant.mp3"}));
  click("b");
  tick();
  EXPECT_EQ(heard(), (Heard{"snd/well_done.mp3"}));
  click("a");
  click("c");
  click("ear");
  tick(5);
  EXPECT_EQ(clip("sad").frame(), 7) << "its clip plays as it did, with nothing to see";
  EXPECT_EQ(heard(), (Heard{"snd/ant.mp3", "snd/cat.mp3"}));
}

// Once the right answer is found, a wrong key that only said "Try again." looks asleep, as a key
// does that no touch wakes; a key with a word of its own, and the right one, stay keys to touch.
TEST_F(RightWrongChoice, OnceFinishedTheKeysThatNoLongerAnswerLookAsleep) {
  show(R"(
kind: right/wrong choice
right: {button: b, says: snd/well_done.mp3}
wrong: {says: snd/oops.mp3}
row:
  - {button: a, text: dog}
  - {button: c, text: ant, says: snd/ant.mp3}
  - {button: b, text: cat}
)");
  const auto asleep = [&] { return paint_with<PlainPlates>().count; };
  tick(24);
  EXPECT_EQ(asleep(), 0);
  click("a");
  tick(10);
  EXPECT_EQ(asleep(), 0) << "a wrong try leaves every key awake";
  click("b");
  tick(24);
  EXPECT_EQ(asleep(), 1);
}

const std::string asked_by_a_key_that_stays = R"(
kind: right/wrong choice
start_key: {button: go, frame: 3, to: a1, stays: yes}
wiring: 8
right: b
row: [{button: a, text: 1}, {button: b, text: 2}]
)";

TEST_F(RightWrongChoice, AStartKeyThatStaysPlaysTheQuestionAgainAfterItIsAnswered) {
  Clip& choice = show(asked_by_a_key_that_stays);
  const auto says_start = [&] {
    return std::ranges::any_of(family_of(choice), [](const Clip* each) {
      return each->visible() && each->symbol().figure && each->symbol().figure->text == "Start";
    });
  };
  // It comes when it can be touched, and not as a white key that nothing has wired yet.
  EXPECT_FALSE(says_start());
  tick(5);
  EXPECT_TRUE(says_start());
  EXPECT_NEAR(clip("go").box().centre().x, 480, 1) << "the key to touch first stands in the middle";
  click("go");
  EXPECT_EQ(choice.frame(), 4);
  // From now on it is the key that asks the question again.
  EXPECT_FALSE(says_start());
  tick(10);
  EXPECT_EQ(choice.frame(), 8);
  click("b");
  click("go");
  tick(2);
  EXPECT_EQ(choice.frame(), 6);
  click("a");  // Wired once, the keys answer while the question plays again.
  EXPECT_EQ(clip("sad").frame(), 2);
  EXPECT_EQ(clip("happy").frame(), 1) << "the praise of the last pupil gives way to the new try";
  tick(10);
  EXPECT_EQ(choice.frame(), 8);
  EXPECT_TRUE(clip("go").visible());
}

// Asked again, the question starts afresh: the "Try again." of the last try goes with it.
TEST_F(RightWrongChoice, AskedAgainItTakesAwayTheWrongMarkOfTheLastTry) {
  Clip& choice = show(asked_by_a_key_that_stays);
  const std::function<bool(const Clip&)> shows_try_again = [&](const Clip& clip) {
    if (!clip.visible()) return false;
    if (clip.symbol().figure && clip.symbol().figure->text == "Try again.") return true;
    return std::ranges::any_of(clip.children(),
                               [&](const auto& child) { return shows_try_again(*child); });
  };
  const auto says_try_again = [&] { return shows_try_again(choice); };
  tick(5);
  click("go");
  tick(10);
  click("a");
  tick(2);
  EXPECT_TRUE(says_try_again());
  click("go");
  tick(2);
  EXPECT_FALSE(says_try_again());
}

TEST_F(RightWrongChoice, QuestionsOnSlidesMayUseOneNameForDifferentKeys) {
  Clip& host = show(R"(
kind: clip
stop: [2, 4]
layers:
  - {kind: right/wrong choice, on_slide: yes, until: 2, wiring: 2, right: a,
     row: [{button: a, text: 1}, {button: b, text: 2}]}
  - {kind: right/wrong choice, on_slide: yes, from: 3, wiring: 4, right: b,
     row: [{button: a, text: 3}, {button: b, text: 4}]}
)");
  tick(2);
  click("a");
  EXPECT_EQ(host.child("happy").frame(), 2);
  host.play();
  tick(4);
  click("a");
  EXPECT_EQ(host.child("happy").frame(), 1);
  EXPECT_EQ(host.child("sad").frame(), 2);
}

TEST_F(RightWrongChoice, AQuestionWithoutItsRightKeyIsRefused) {
  EXPECT_THROW(read("{kind: right/wrong choice, right: b, row: [{button: a, text: 1}]}"), Problem);
}

}  // namespace
}  // namespace tolva::testing
