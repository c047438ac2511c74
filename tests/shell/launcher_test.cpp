#include "shell/launcher.hpp"

#include <filesystem>
#include <regex>
#include <set>

#include "movie/movie.hpp"
#include "shell/slots.hpp"
#include "support/movie_test.hpp"
#include "support/scratch_folder.hpp"

namespace tolva::testing {
namespace {

class Menu : public ::testing::Test {
 protected:
  // Where names repeat, the last clip in the order of family_of is taken. The press goes through
  // the stage, so a clip under the menu may be aimed at without receiving it. A missing name fails
  // the test but ends only this function, and the caller goes on.
  void click(std::string_view name) {
    Stage& stage = launcher.stage();
    const std::vector<Clip*> all = family_of(stage.top());
    const auto found = std::ranges::find(all.rbegin(), all.rend(), name, &Clip::name);
    ASSERT_NE(found, all.rend()) << name;
    const Point middle = (*found)->box().centre();
    stage.press(middle);
    stage.release(middle);
  }
  void choose(int unit, int slot) {
    click("menu_btn");
    click("unit_" + std::to_string(unit));
    click("slot_" + std::to_string(slot));
  }
  bool shows(std::string_view class_name) {
    return std::ranges::any_of(family_of(launcher.stage().top()), [&](const Clip* clip) {
      return clip->symbol().class_name == class_name;
    });
  }

  Folder folder{TOLVA_APP_DIR};
  EvenRuler ruler;
  MuteSpeaker speaker;
  // Declared last because it is built from the three members above, and members are built in the
  // order of their declaration.
  Launcher launcher{folder, ruler, speaker};
};

TEST_F(Menu, ReachesEverySlotAndNoTwoLoadOneFile) {
  EXPECT_TRUE(shows("cover_1"));
  std::set<std::string> stems;
  for (int unit = 1; unit <= menu_units; ++unit) {
    int place = 0;
    for (const Slot& slot : slots_of_unit(unit)) {
      choose(unit, ++place);
      // No tick has passed since the choice, so this holds for the slot itself, even one whose
      // movie has no file.
      EXPECT_TRUE(shows(slot.class_name)) << slot.class_name;
      stems.insert(slot.stem());
    }
  }
  // The set drops duplicates, so two slots with the same stem would bring the count below 240.
  EXPECT_EQ(stems.size(), 240);
  EXPECT_FALSE(shows("cover_1"));
}

TEST_F(Menu, AnAbsentMovieLeavesTheSlotEmptyAndASectionStartsAfresh) {
  choose(1, 1);
  launcher.stage().tick();
  click("start");
  // Moves the section off frame 1, or the check at the end could not tell a fresh start from a
  // resumed one.
  EXPECT_EQ(launcher.movie()->frame(), 4);

  choose(10, 3);
  launcher.stage().tick();
  EXPECT_EQ(launcher.movie(), nullptr);

  choose(1, 1);
  launcher.stage().tick();
  EXPECT_EQ(launcher.movie()->frame(), 1);
}

TEST_F(Menu, KeepsThePointerFromTheMovieUntilItIsClosed) {
  launcher.open("u_1_less_1_3_se_a");
  launcher.toggle_menu();
  // The button is found by name and pressed at its middle, but the open menu keeps the press from
  // it, so the movie stays on frame 1.
  click("start");
  EXPECT_EQ(launcher.movie()->frame(), 1);
  click("quit");
  EXPECT_TRUE(launcher.has_quit());
  launcher.toggle_menu();
  // The same click now reaches frame 4, which proves that the menu alone held it back before.
  click("start");
  EXPECT_EQ(launcher.movie()->frame(), 4);
}

TEST(Launcher, OpensOnTheMenuWhenTheCoverIsMissing) {
  // An empty folder has no cover to load, which is why this test does without the fixture and its
  // real one.
  const ScratchFolder empty;
  const Folder folder{empty.root()};
  EvenRuler ruler;
  MuteSpeaker speaker;
  Launcher launcher{folder, ruler, speaker};
  launcher.stage().tick();
  EXPECT_TRUE(std::ranges::any_of(family_of(launcher.stage().top()),
                                  [](const Clip* clip) { return clip->name() == "menu"; }));
}

TEST_F(Menu, EscClosesAnOpenPanelBeforeItOpensTheMenu) {
  launcher.open("u_5_less_4_6_se_c");
  launcher.stage().tick();
  const auto menu_is_open = [&] {
    return std::ranges::any_of(family_of(launcher.stage().top()),
                               [](const Clip* clip) { return clip->name() == "menu"; });
  };
  click("btn_5");
  click("btn_1");
  // Both must really be open first, or the checks for frame 1 after escape() would prove nothing.
  ASSERT_EQ(launcher.movie()->child("fu").frame(), 2);
  ASSERT_EQ(launcher.movie()->child("mm_6").frame(), 2);

  // One call closes both panels and leaves the menu shut; the second opens the menu, and the third
  // closes it.
  launcher.escape();
  EXPECT_EQ(launcher.movie()->child("fu").frame(), 1);
  EXPECT_EQ(launcher.movie()->child("mm_6").frame(), 1);
  EXPECT_FALSE(menu_is_open());
  launcher.escape();
  EXPECT_TRUE(menu_is_open());
  launcher.escape();
  EXPECT_FALSE(menu_is_open());
}

// A section named after the wrong lessons would be taught from no slot; the seven slots of the last
// units that have no section of their own stay dimmed.
TEST(Slots, EverySectionOfTheCourseHasASlotAndTheSevenWithoutOneStayEmpty) {
  std::set<std::string> loaded;
  for (const Slot& slot : all_slots()) loaded.insert(slot.stem());
  const std::regex section{R"(u_\d+_less_\d_\d_se_[abc])"};
  int sections = 0;
  for (const auto& file : std::filesystem::directory_iterator(TOLVA_APP_DIR "/Content")) {
    const std::string stem = file.path().stem().string();
    // The whole stem must match, so other movies in the folder, such as the cover, are passed
    // over.
    if (!std::regex_match(stem, section)) continue;
    ++sections;
    EXPECT_TRUE(loaded.contains(stem)) << stem;
  }
  // Guards against a loop that found few files or none, and so passed without checking much.
  EXPECT_GT(sections, 190);

  const Folder folder{TOLVA_APP_DIR};
  // These have a place in the table of slots but no file, so both halves are checked: a slot that
  // was removed would fail, and so would a section that was added.
  for (const char* stem :
       {"u_38_less_4_6_se_c", "u_39_less_1_3_se_b", "u_39_less_1_3_se_c", "u_39_less_4_6_se_b",
        "u_39_less_4_6_se_c", "u_40_less_4_6_se_b", "u_40_less_4_6_se_c"}) {
    EXPECT_TRUE(loaded.contains(stem)) << stem;
    EXPECT_FALSE(folder.find(movie_file(std::string("Content/") + stem)).has_value()) << stem;
  }
}

}  // namespace
}  // namespace tolva::testing
