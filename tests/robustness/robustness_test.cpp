// Rough handling and spoilt files. These tests are mainly for the sanitizers to watch;
// docs/tools.md tells how to make long runs of them.
#include <gtest/gtest.h>

#include "robustness/mutator.hpp"
#include "support/scratch_folder.hpp"

namespace tolva::testing {
namespace {

namespace fs = std::filesystem;

unsigned seed() {
  return setting("TOLVA_SEED", 1);
}

/// An application folder in which only `own` is a copy, and so may be spoilt.
struct Imitation : ScratchFolder {
  explicit Imitation(const std::string& own) {
    for (const fs::path& part : fs::directory_iterator(app_folder())) {
      if (part.filename() == own) {
        fs::copy(part, root() / own);
      } else {
        fs::create_symlink(part, root() / part.filename());
      }
    }
  }
};

/// Whether the menu leads to a section, and that starts.
void expect_menu_to_work(Rig& rig) {
  rig.stage.release({-1, -1});
  rig.launcher.open("cover");
  for (const char* button : {"menu_btn", "unit_1", "slot_1", "start"}) {
    rig.click(button);
    rig.repaint();
  }
  ASSERT_NE(rig.launcher.movie(), nullptr);
  EXPECT_GT(rig.launcher.movie()->frame(), 1);
}

TEST(AMonkey, BreaksNothingInAnyMovie) {
  const std::vector<std::string> stems = stems_in(app_folder());
  Monkey monkey(app_folder(), stems, seed());
  const int events = setting("TOLVA_EVENTS", 30'000);
  for (const std::string& stem : stems) {
    monkey.open(stem);
    monkey.play(events / std::ssize(stems));
  }
  expect_menu_to_work(monkey.rig());

  const Tally& tally = monkey.tally();
  std::cout << tally << '\n';
  EXPECT_GT(std::min({tally.left_mid_drag, tally.left_mid_load, tally.left_mid_sound}), 0);
}

TEST(MutatedMovies, ArePlayedOrRefusedWithoutHarm) {
  const Imitation app("Content");
  app.write("Content/mutant.yaml", "");
  std::cout << "After a crash, see " << app / "Content/mutant.yaml" << std::endl;
  Mutator mutator(app_folder(), seed());
  Monkey monkey(app.root(), {}, seed());
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::seconds(setting("TOLVA_SECONDS", 0));
  int tried = 0;
  int played = 0;
  for (; tried < 1000 || std::chrono::steady_clock::now() < end; ++tried) {
    const std::string mutant = mutator.next();
    app.write("Content/mutant.yaml", mutant);
    monkey.open("mutant");
    if (monkey.rig().launcher.movie() != nullptr) {
      ++played;
      monkey.play(100);
    }
    ASSERT_FALSE(HasFailure()) << mutant;
  }
  expect_menu_to_work(monkey.rig());

  std::cout << tried << " files, of which " << played << " were played\n";
  EXPECT_GT(played, tried / 5);
}

using DamagedFiles = ::testing::TestWithParam<const char*>;

TEST_P(DamagedFiles, LeaveTheMenuWorking) {
  const Imitation app(GetParam());
  const fs::path part = app / GetParam();
  const std::vector<fs::path> files = fs::is_directory(part)
                                          ? std::vector<fs::path>(fs::directory_iterator(part), {})
                                          : std::vector{part};
  for (Dice dice(seed()); const fs::path& file : std::set(files.begin(), files.end())) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    const int harm = dice.below(dice.one_in(2) ? 4 : 400);
    if (!bytes.view().empty()) std::ofstream(file, std::ios::binary) << damaged(bytes.str(), harm);
  }

  Monkey monkey(app.root(), stems_in(app_folder()), seed());
  monkey.open("u_5_less_1_3_se_b");  // It has the video.
  Rig& rig = monkey.rig();
  for (const char* button : {"start", "play"}) {
    rig.click(button);
    for (int tick = 0; tick < 100; ++tick) {
      rig.stage.tick();
      rig.repaint();
    }
  }
  monkey.play(setting("TOLVA_EVENTS", 30'000) / 10);
  expect_menu_to_work(rig);
}

INSTANTIATE_TEST_SUITE_P(Of, DamagedFiles,
                         ::testing::Values("snd", "pictures", "films", "captions", "fonts",
                                           "menu.yaml", "titles.tsv"));

}  // namespace
}  // namespace tolva::testing
