// The real player, copied to a place where it may not write, on screens of several shapes.
#include <gtest/gtest.h>

#include "scene/theme.hpp"
#include "support/real_player.hpp"

namespace tolva::testing {
namespace {

namespace fs = std::filesystem;

/// Permissions do not hold the superuser back, so this is what shows that nothing was written.
std::map<fs::path, fs::file_time_type> times_of_change(const fs::path& root) {
  std::map<fs::path, fs::file_time_type> times{{root, fs::last_write_time(root)}};
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    times[entry] = entry.last_write_time();
  }
  return times;
}

class ACopyOfThePlayer : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  ACopyOfThePlayer() {
    fs::copy(TOLVA_APP_DIR, copy, fs::copy_options::recursive);
    // Only the copy has this title, so the menu shows which folder is being read.
    std::ofstream(copy / "titles.tsv") << "u_1_less_1_3_se_a\tOn the stick\n";
    change_write_permission(fs::perm_options::remove);
  }
  ~ACopyOfThePlayer() override { change_write_permission(fs::perm_options::add); }

  void change_write_permission(fs::perm_options change) const {
    for (const auto& [path, time] : times_of_change(copy)) {
      fs::permissions(path, fs::perms::owner_write, change);
    }
  }

  ScratchFolder stick;
  const fs::path copy = stick / "English class 3";
};

TEST_P(ACopyOfThePlayer, GoesFromTheMenuIntoASlideThatIsSeenAndHeardAndWritesNothing) {
  const auto before = times_of_change(copy);
  VirtualScreen screen(GetParam().first, GetParam().second);
  RealPlayer player(screen, copy);
  ASSERT_TRUE(player.shows(theme::header));
  player.click("menu_btn");
  player.click("unit_1");
  ASSERT_TRUE(player.shows(stage_box));

  // Far from the middle, the pointer is true to two units on either side of a button's corner.
  const Rect tile = player.twin.stage.target_at(player.twin.middle_of("unit_33"))->box();
  for (const double inside : {2, -2}) {
    player.point_at(tile.inset(inside).at(0, 1));
    ASSERT_TRUE(player.shows(stage_box));
  }

  player.click("slot_1");
  player.click("start");
  ASSERT_TRUE(player.shows(theme::heading));
  EXPECT_TRUE(player.speaks());

  player.press_escape();
  ASSERT_TRUE(player.shows(stage_box));
  player.click("quit");
  ASSERT_TRUE(soon([&] { return player.process.has_ended(); }));
  EXPECT_EQ(player.process.status(), 0);
  EXPECT_TRUE(times_of_change(copy) == before);
  EXPECT_FALSE(player.has_launched_a_bus());
}

INSTANTIATE_TEST_SUITE_P(Screens, ACopyOfThePlayer,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1366, 768},
                                           std::pair{3840, 2160}));

}  // namespace
}  // namespace tolva::testing
