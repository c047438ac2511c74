#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using Clips = MovieTest;

TEST_F(Clips, ANarrationSilencesBeforeEachCueAndHoldsAtTheLast) {
  const Clip& clip =
      show("{kind: narration, cue: [{frame: 3, play: snd/a.mp3}, {frame: 9, play: snd/b.mp3}]}");
  tick(30);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/a.mp3", "silence", "snd/b.mp3"}));
  EXPECT_EQ(clip.frame(), 9);
}

TEST_F(Clips, APauseHaltsWhatItNamesAndResumesFromThere) {
  const Clip& holder = show(R"(
kind: clip
length: 100
also:
  - {name: snd, kind: clip, length: 100}
  - {kind: pause toggle, halts: [parent, parent.snd]}
)");
  tick(9);
  click("button_15");
  tick(20);
  EXPECT_EQ(holder.frame(), 10);
  click("button_16");
  tick(5);
  EXPECT_EQ(holder.frame(), 15);
  EXPECT_EQ(clip("snd").frame(), 15);
}

TEST_F(Clips, ASoundBoardSpeaksOnceItsIntroIsOver) {
  show(R"(
kind: sound board
wiring: 10
hint: blink
grid:
  - {button: plain, says: snd/a.mp3, text: a}
  - {button: alone, says: snd/b.mp3, text: b, silence_first: yes}
  - {button: toggle, says: snd/c.mp3, text: c, toggle: yes}
)");
  click("plain");
  EXPECT_EQ(heard(), Heard{});
  tick(20);
  for (const char* button : {"plain", "plain", "alone", "toggle", "toggle", "toggle"})
    click(button);
  EXPECT_EQ(heard(), (Heard{"snd/a.mp3", "snd/a.mp3", "silence", "snd/b.mp3", "snd/c.mp3",
                            "stop snd/c.mp3", "snd/c.mp3"}));
  EXPECT_FALSE(clip("blink").visible());
}

}  // namespace
}  // namespace tolva::testing
