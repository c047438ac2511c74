/*
 * Builds small movies from inline descriptions, clicks their keys between counted ticks, and
 * checks the sounds logged, the frame reached and the hint hands in view. The tick counts carry
 * the meaning: a click before a key is wired must leave no trace, so several tests click twice and
 * expect one sound.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using SoundButton = MovieTest;

TEST_F(SoundButton, MovesItsClipBeforeItSpeaksSoThatASilenceThereSparesIt) {
  for (const std::string form : {"no", "yes"}) {
    const Clip& clip = show(
        "{kind: sound button, button: key, says: snd/a.mp3, shows: He, "
        "hint: ind_1, silence: 2, one_handler: " +
        form + "}");
    tick(5);
    EXPECT_EQ(clip.frame(), 1);
    click("key");
    tick(5);
    click("key");
    // The order matters: the silence belongs to frame 2, so a sound started before the move would
    // be cut off by it. The second click finds the clip already on frame 2 and must still log both
    // again.
    EXPECT_EQ(heard(), (Heard{"silence", "snd/a.mp3", "silence", "snd/a.mp3"}));
    EXPECT_EQ(clip.frame(), 2);
    EXPECT_EQ(find("ind_1"), nullptr);
  }
}

// Hands that come one after another, each at its own key, tap and go where the file says that
// they pass: the second never points beside the first. Otherwise a hand stays until its touch.
TEST_F(SoundButton, HandsThatPassGoBeforeTheNextComes) {
  for (const bool passes : {true, false}) {
    const std::string passing = passes ? "yes" : "no";
    show(
        "{kind: clip, row: [{kind: sound button, button: a, says: snd/a.mp3, hint: hand_a, "
        "hint_passes: " +
        passing +
        "}, {kind: sound button, button: b, says: snd/b.mp3, "
        "hint: hand_b, hint_waits: 120, hint_passes: " +
        passing + "}]}");
    // Ten ticks past hand_b's wait of 120, so hand_a must be gone by then if it passes.
    tick(130);
    EXPECT_TRUE(in_view("hand_b")) << passing;
    EXPECT_EQ(in_view("hand_a"), !passes) << passing;
  }
}

TEST_F(SoundButton, WaitsOutItsIntroAndThenPlaysFromItsLabel) {
  const Clip& clip = show(R"(
{kind: sound button, wiring: 5, labels: {mov: 6}, to: mov, stop: 9, button: key, says: snd/a.mp3}
)");
  // Clicked on frame 1, before the wiring on frame 5, so it must neither sound nor skip the intro.
  click("key");
  tick(20);
  EXPECT_EQ(clip.frame(), 5);
  // Now wired: the clip goes to mov, frame 6, and plays on to its stop at 9.
  click("key");
  tick(20);
  EXPECT_EQ(clip.frame(), 9);
  EXPECT_EQ(heard(), Heard{"snd/a.mp3"});
}

TEST_F(SoundButton, ASpeakingButtonSaysNothingUntilItIsLeftToReachItsCue) {
  show("{kind: speaking button, cue: {frame: 5, play: snd/a.mp3}, stop: 10, button: key, text: a}");
  for (int i = 0; i < 3; ++i) {
    click("key");
    tick();
  }
  // Even the silence is missing here, as it comes with the cue and not with the click.
  EXPECT_EQ(heard(), Heard{});
  tick(30);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/a.mp3"}));
}

TEST_F(SoundButton, KeysOnASlideWakeWhenItHolds) {
  const Clip& slide = show(R"(
kind: clip
stop: 10
show: {kind: sound board, on_slide: yes, as_clip: yes, row: [{button: key, says: snd/a.mp3, text: a}]}
)");
  // The key hangs directly on the slide, even with as_clip set.
  EXPECT_EQ(clip("key").holder(), &slide);
  click("key");
  tick(20);
  click("key");
  EXPECT_EQ(heard(), Heard{"snd/a.mp3"});
  EXPECT_FALSE(stage.shows_hand());
}

}  // namespace
}  // namespace tolva::testing
