// Rough handling and spoilt files. These tests are mainly for the sanitizers to watch;
// docs/tools.md tells how to make long runs of them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/sanitizers.hpp"
#include "robustness/mutator.hpp"
#include "support/scratch_folder.hpp"

namespace tolva::testing {
namespace {

namespace fs = std::filesystem;

unsigned seed() {
  return setting("TOLVA_SEED", 1);
}

/// An application folder in which only `own`, such as "snd" or "snd/one.mp3", is a copy, and so
/// may be spoilt. The rest are links to the real one.
struct Imitation : ScratchFolder {
  explicit Imitation(const fs::path& own) { imitate(app_folder(), root(), own); }

 private:
  static void imitate(const fs::path& real, const fs::path& copy, const fs::path& own) {
    const fs::path first = *own.begin();
    for (const fs::path& part : fs::directory_iterator(real)) {
      if (part.filename() != first) {
        fs::create_symlink(part, copy / part.filename());
      } else if (own == first) {
        fs::copy(part, copy / first);
      } else {
        fs::create_directory(copy / first);
        imitate(part, copy / first, own.lexically_relative(first));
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

/// Plays the section with the film, which needs every kind of file, and then plays at random.
void play_the_film(Monkey& monkey, int events) {
  monkey.open("u_5_less_1_3_se_b");
  Rig& rig = monkey.rig();
  for (const std::string button : {"start", "play"}) {
    monkey.event("clicking " + button, [&] {
      if (rig.launcher.movie() != nullptr) rig.click(button);
    });
    for (int tick = 0; tick < 100; ++tick) {
      monkey.event("a tick and its repaint", [&] {
        rig.stage.tick();
        rig.repaint();
        rig.listen();
      });
    }
  }
  monkey.play(events);
}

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
  play_the_film(monkey, setting("TOLVA_EVENTS", 30'000) / 10);
  expect_menu_to_work(monkey.rig());
}

INSTANTIATE_TEST_SUITE_P(Of, DamagedFiles,
                         ::testing::Values("snd", "pictures", "films", "captions", "fonts",
                                           "menu.yaml", "titles.tsv"));

/// What a careless or hostile hand may leave where a file should be.
struct Harm {
  const char* name;
  std::function<void(const fs::path&)> does;

  friend std::ostream& operator<<(std::ostream& out, const Harm& harm) { return out << harm.name; }
};

/// Many times larger, but taking no room on the disk: what is added reads as zeros.
Harm swollen(const char* name, std::uintmax_t times) {
  return {name, [=](const fs::path& file) {
            constexpr std::uintmax_t terabyte = std::uintmax_t{1} << 40;
            fs::resize_file(file, std::min(fs::file_size(file) * times, terabyte));
          }};
}

void make_empty(const fs::path& file) {
  fs::resize_file(file, 0);
}

/// The file over and over again, which is well-formed as far as a reader can see, up to 16 MB.
void repeat(const fs::path& file) {
  const std::string bytes = ScratchFolder::bytes_of(file);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  for (std::size_t times = 1; times < 1000 && times * bytes.size() < 16'000'000; ++times) {
    out << bytes;
  }
}

void make_folder(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
}

void make_loop(const fs::path& file) {
  fs::remove(file);
  fs::create_symlink(file.filename(), file);
}

/// Endless, so that whatever reads it to its end never ends.
void make_device(const fs::path& file) {
  fs::remove(file);
  fs::create_symlink("/dev/zero", file);
}

/// Whoever opens it to read waits for a writer, who never comes.
void make_pipe(const fs::path& file) {
  fs::remove(file);
  if (mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
}

constexpr bool keeps_freed_memory = under_address_sanitizer;

/// The peak of the resident memory, in megabytes.
double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

using RoughFiles = ::testing::TestWithParam<Harm>;

/// One file at a time, each of them one that the film's section needs. The lesson goes on, and
/// memory stays near its usual peak. That is not known under AddressSanitizer, which keeps what is
/// freed for a while.
TEST_P(RoughFiles, LeaveTheLessonGoingOn) {
  const int events = setting("TOLVA_EVENTS", 30'000) / 100;
  if (!keeps_freed_memory) {  // Under AddressSanitizer, the first rough file plays it all as well.
    Monkey usual(app_folder(), {}, seed());
    play_the_film(usual, events);
  }
  const double usual_peak = peak_megabytes();
  for (const char* own :
       {"Content/u_5_less_1_3_se_b.yaml", "snd/g_listen_and_say.mp3", "snd/classroom_commands.mp3",
        "pictures/go-to-the-board.svg", "films/classroom_commands.ogv", "fonts/Andika-Bold.ttf",
        "captions/classroom_commands.tsv", "menu.yaml", "titles.tsv"}) {
    SCOPED_TRACE(std::string(own) + " " + GetParam().name);
    const Imitation app(own);
    GetParam().does(app.root() / own);
    // The peak stays where the first to go past the limit took it.
    const double limit = std::max(usual_peak + 20, peak_megabytes());
    Monkey monkey(app.root(), {}, seed());
    play_the_film(monkey, events);
    expect_menu_to_work(monkey.rig());
    if (!keeps_freed_memory) {
      EXPECT_LE(peak_megabytes(), limit) << "megabytes at the peak";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Of, RoughFiles,
    ::testing::Values(Harm{"emptied", make_empty}, swollen("a thousand times larger", 1000),
                      swollen("a million times larger", 1'000'000),
                      Harm{"repeated a thousand times", repeat}, Harm{"a folder", make_folder},
                      Harm{"a loop of links", make_loop}, Harm{"a device", make_device},
                      Harm{"a pipe", make_pipe}),
    [](const auto& harm) {
      std::string name = harm.param.name;
      std::ranges::replace(name, ' ', '_');
      return name;
    });

}  // namespace
}  // namespace tolva::testing
