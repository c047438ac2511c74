// The window on a screen of its own, as the player sees it.
#include "platform/window.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/virtual_screen.hpp"

namespace tolva::testing {
namespace {

class AWindow : public ::testing::TestWithParam<const char*> {};

// Also where the server cannot share its memory, as on another computer.
TEST_P(AWindow, HasPutAllThatItWasShownOnTheScreenOnceItSaysSo) {
  VirtualScreen screen(640, 480, GetParam());
  setenv("DISPLAY", screen.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Window window("A window");
  constexpr PixelRect box{50, 100, 250, 100};
  // The second frame is painted on the same pixels as the first, once those are on the screen.
  for (const std::uint32_t colour : {0xff2040U, 0x10c080U}) {
    window.wait_until_shown();
    const Pixels pixels = window.pixels();
    ASSERT_EQ(pixels.width, screen.width);
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) pixels.data[y * pixels.width + x] = colour;
    }
    window.show(box);
    window.wait_until_shown();
    const Pixels seen = screen.look();
    EXPECT_EQ(seen.rgb(box.x, box.y), colour);
    EXPECT_EQ(seen.rgb(box.x + box.width - 1, box.y + box.height - 1), colour);
    EXPECT_NE(seen.rgb(box.x + box.width, box.y), colour);
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, AWindow, ::testing::Values("", "-extension MIT-SHM"));

}  // namespace
}  // namespace tolva::testing
