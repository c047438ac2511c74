/*
 * Takes a film of 20 frames through waiting, playing, pausing and its end, twice over.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using Video = MovieTest;

TEST_F(Video, WaitsPlaysPausesAndIsReadyAgainAfterItsEnd) {
  Clip& video = show("{kind: video, film: any, sound: snd/absent.mp3, length: 20}");
  for (int time = 0; time < 2; ++time) {
    tick(5);
    EXPECT_EQ(video.frame(), 1);
    click("play");
    tick(6);
    click("pause");
    tick(5);
    EXPECT_EQ(video.frame(), 7);
    click("play");
    // From 7, thirteen ticks reach frame 20 and the fourteenth passes it; the next round then
    // finds frame 1.
    tick(14);
  }
  EXPECT_EQ(heard(), Heard{});
}

}  // namespace
}  // namespace tolva::testing
