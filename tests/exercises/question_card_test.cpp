/*
 * Takes a question card through its life: it asks at its cue's frame, ignores its key until the
 * wiring frame, then runs the answer clip to that clip's own cue at each touch. Since heard()
 * hands over only what was logged after the previous call, the order of those calls matters.
 */
#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {
namespace {

using QuestionCard = MovieTest;

constexpr std::string_view answer = "answer: {name: ans_2, cue: {frame: 21, play: snd/dog.mp3}}";

TEST_F(QuestionCard, AsksAsItComesAndAnswersOnlyOnceItsKeyIsWired) {
  struct Case {
    std::string form;
    Heard on_arrival;  ///< What the first frame says.
    bool asks_later;
    // Frame where the key goes live and the card rests; with no wiring entry it is the cue's
    // frame, 25 in the second case despite a length of 30.
    int wiring;
  };
  for (const Case& each : {
           Case{"{cue: {frame: 1, play: snd/cat.mp3}, silence: none}", {"snd/cat.mp3"}, false, 1},
           Case{"{cue: {frame: 25, play: snd/cat.mp3}, length: 30}", {}, true, 25},
           Case{"{cue: {frame: 51, play: snd/cat.mp3}, wiring: 58, length: 60}", {}, true, 58},
       }) {
    SCOPED_TRACE(each.form);
    std::string yaml = each.form;
    yaml.insert(1, "kind: question card, " + std::string(answer) + ", ");
    const Clip& card = show(yaml);
    EXPECT_EQ(heard(), each.on_arrival);
    // A touch before the key is wired does nothing, then or later.
    if (each.wiring > 1) {
      // The card starts on frame 1, so for wiring 25 these 23 ticks end on frame 24, the last one
      // with a dead key.
      tick(each.wiring - 2);
      click("button_9");
      EXPECT_EQ(clip("ans_2").frame(), 1);
      tick();
    }
    if (each.asks_later) {
      EXPECT_EQ(heard(), (Heard{"silence", "snd/cat.mp3"}));
    }
    tick(30);
    EXPECT_EQ(card.frame(), each.wiring);
    EXPECT_EQ(clip("ans_2").frame(), 1);
    EXPECT_EQ(heard(), Heard{});

    click("button_9");
    tick(30);
    EXPECT_EQ(heard(), (Heard{"silence", "snd/dog.mp3"}));
    EXPECT_EQ(clip("ans_2").frame(), 21);
    EXPECT_EQ(card.frame(), each.wiring);
  }
}

TEST_F(QuestionCard, ATouchWhileTheAnswerComesStartsItAgainAndItIsSaidOnce) {
  show("{kind: question card, cue: {frame: 1, play: snd/cat.mp3}, silence: none, " +
       std::string(answer) + "}");
  heard();
  click("button_9");
  tick(10);
  EXPECT_EQ(heard(), Heard{});
  click("button_9");
  // The touch sends the clip back to frame 2 before it has reached its cue at 21, so the
  // interrupted run never speaks.
  EXPECT_EQ(clip("ans_2").frame(), 2);
  tick(30);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/dog.mp3"}));
  click("button_9");
  tick(30);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/dog.mp3"}));
}

TEST_F(QuestionCard, ItsAnswerWaitsAsAQuestionMarkNotALineToWriteOn) {
  show("{kind: question card, cue: {frame: 1, play: snd/cat.mp3}, silence: none, " +
       std::string(answer) + "}");
  tick(5);
  View view;
  view.update(stage);
  Marks waiting;
  view.paint(waiting, clip("ans_2").box());
  EXPECT_EQ(waiting.texts, "?");
  EXPECT_EQ(waiting.lines, 0);
}

TEST_F(QuestionCard, ShownAfreshItAsksAgainAndItsAnswerWaits) {
  // A slide that is left and entered again places its card anew.
  Clip& slides = show(R"(
kind: clip
stop: [1, 2]
row:
  - from: 1
    until: 1
    show: {kind: question card, cue: {frame: 1, play: snd/cat.mp3}, silence: none,
           answer: {name: ans_2, cue: {frame: 21, play: snd/dog.mp3}}}
)");
  click("button_9");
  tick(30);
  slides.jump_and_stop(2);
  EXPECT_EQ(find("ans_2"), nullptr);
  // Discards the sounds of the first visit, so that the next check sees only what re-entering the
  // slide says.
  heard();
  slides.jump_and_stop(1);
  EXPECT_EQ(heard(), Heard{"snd/cat.mp3"});
  EXPECT_EQ(clip("ans_2").frame(), 1);
}

}  // namespace
}  // namespace tolva::testing
