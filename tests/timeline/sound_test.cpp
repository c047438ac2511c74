// Sounds that code starts, and sounds that are bound to frames.
#include "support/stage_test.hpp"

namespace tolva::testing {
namespace {

class Sound : public StageTest {
 protected:
  /// Gives a clip that has just reached frame 3, where its story begins.
  Clip& begin_story() {
    // The first tick comes to frame 2, still silent; the second comes to 3, where the sound starts
    // from its beginning.
    Clip& clip = show({.length = 30, .sounds = {{"story.mp3", {3, 20}}}});
    tick();
    EXPECT_EQ(diary(), Lines{});
    tick();
    EXPECT_EQ(diary(), Lines{"play 1 story.mp3 at 0"});
    return clip;
  }
};

TEST_F(Sound, ABoundOneHaltsWithItsClipAndGoesOnFromThere) {
  Clip& clip = begin_story();
  tick(4);
  perform(clip, &Clip::stop);
  tick(10);
  EXPECT_EQ(diary(), Lines{"stop 1"});
  perform(clip, &Clip::play);
  tick(13);
  // Playing again moves the clip from frame 7 to 8, five frames past the sound's start at 3, so it
  // resumes at 5. Thirteen ticks end on frame 20, the last that it is bound to.
  EXPECT_EQ(diary(), Lines{"play 2 story.mp3 at 5"});
  tick();
  EXPECT_EQ(diary(), Lines{"stop 2"});
}

TEST_F(Sound, ABoundOneFollowsAJumpAndLeavesWithItsClip) {
  Clip& clip = begin_story();
  perform(clip, jump_to(13));
  perform(clip, &Clip::remove);
  EXPECT_EQ(diary(), (Lines{"stop 1", "play 2 story.mp3 at 10", "stop 2"}));
}

TEST_F(Sound, ABoundOneComesBackAfterSilenceWhenItsClipMoves) {
  begin_story();
  stage.perform([&] { stage.silence(); });
  EXPECT_EQ(diary(), Lines{"silence"});
  // Frame 4 brings it back, one frame in; frame 5 does not start it a second time.
  tick(2);
  EXPECT_EQ(diary(), Lines{"play 2 story.mp3 at 1"});
}

TEST_F(Sound, ABoundOneWithheldAsItsPlayheadComesToItIsNotHeardPartOfTheWay) {
  bool withheld = true;
  show({.length = 30, .sounds = {{"story.mp3", {3, 20}, [&](const Clip&) { return withheld; }}}});
  tick(2);
  withheld = false;
  // Whether it is withheld was settled on frame 3, so the change does not bring it in halfway.
  tick(5);
  EXPECT_EQ(diary(), Lines{});
  // The next time round it is heard, and plays on once it would be withheld.
  tick(25);
  // From frame 8, twenty-five ticks pass the end at 30 and come to frame 3 again.
  EXPECT_EQ(diary(), Lines{"play 1 story.mp3 at 0"});
  withheld = true;
  tick(17);
  EXPECT_EQ(diary(), Lines{});
  tick();
  EXPECT_EQ(diary(), Lines{"stop 1"});
}

TEST_F(Sound, AStartedOneOutlivesItsClipAndIsStoppedAlone) {
  StartedSound first;
  Clip& clip = show(Symbol{}.on(1, [&](Clip&) {
    first = stage.play_sound("a.mp3");
    stage.play_sound("a.mp3");
  }));
  perform(clip, &Clip::remove);
  // Both sounds play the same file, so only what play_sound gave back tells them apart.
  stage.stop_sound(first);
  EXPECT_EQ(diary(), (Lines{"play 1 a.mp3 at 0", "play 2 a.mp3 at 0", "stop 1"}));
}

TEST_F(Sound, AMissingOneIsReportedOnceAndEndsNothing) {
  Symbol movie{.length = 9, .sounds = {{"missing.mp3", {2, 9}}}};
  // Stopping a sound that failed to start is nothing, and the action goes on. The bound one fails
  // on frame 2 and is not tried again on the frames after it.
  movie.on(1, [&](Clip&) { stage.stop_sound(stage.play_sound("missing.mp3")); });
  show(movie.on(1, write("goes on")));
  tick(5);
  const std::string failure = "failed: cannot play missing.mp3";
  EXPECT_EQ(diary(), (Lines{failure, "goes on", failure}));
}

}  // namespace
}  // namespace tolva::testing
