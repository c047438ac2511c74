// The dot chain of unit 26, joined through tolva-drive as a pupil would join it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/driver.hpp"
#include "drive/tree.hpp"

namespace tolva::drive {
namespace {

// Touches the fourteen dots in order and checks that the picture moves one frame on for each, then
// plays out to its end.
TEST(HouseOfDots, IsJoinedByItsDotsInTheirOrderFromBtn1ThenButton2ToButton14) {
  Driver driver{TOLVA_APP_DIR};
  driver.answer("open u_26_less_1_2_se_a");
  const auto clip = [&](const std::string& name) { return drive::clip(driver, name); };
  touch(driver, clip("start"));
  driver.answer("tick 30");

  std::vector<std::string> dots{"btn_1"};
  for (int k = 2; k <= 14; ++k) dots.push_back("button_" + std::to_string(k));
  // The second dot is called button_2, so the list changes its naming after the first.
  EXPECT_EQ(find(clip("Symbol33_53"), "btn_2"), nullptr);
  for (std::size_t k = 0; k < dots.size(); ++k) {
    SCOPED_TRACE(dots[k]);
    // Checked before the touch: the picture waits at 11 for the first dot and at 24 for the
    // fourteenth.
    EXPECT_EQ(clip("Symbol33_53").at("frame"), static_cast<int>(11 + k));
    touch(driver, clip(dots[k]));
    driver.answer("tick 2");
  }
  driver.answer("tick 100");
  EXPECT_EQ(clip("Symbol33_53").at("frame"), 65);
}

}  // namespace
}  // namespace tolva::drive
