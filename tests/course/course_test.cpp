// Plays every movie of the course with the pointer alone.
#include "playthrough/course.hpp"

#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

#include "platform/canvas.hpp"
#include "playthrough/exceptions.hpp"

namespace tolva::playthrough {
namespace {

namespace fs = std::filesystem;

std::set<std::string> movie_stems() {
  const fs::path course = TOLVA_SOURCE_DIR "/course";
  std::set<std::string> stems;
  for (const fs::path& file : fs::recursive_directory_iterator(course)) {
    if (file.extension() != ".yaml" || file.stem() == "menu") continue;
    const fs::path folder = *file.lexically_relative(course).begin();
    if (folder != "recordings" && folder != "films") stems.insert(file.stem().string());
  }
  return stems;
}

using EveryMovie = testing::TestWithParam<std::string>;

TEST_P(EveryMovie, PlaysThroughWithoutAFinding) {
  const Folder folder(TOLVA_APP_DIR);
  Canvas ruler(folder, 16, 9);
  const Report report = Course(folder, ruler).check(GetParam());
  for (const std::string& finding :
       unexcused(report.findings, GetParam(), read_exceptions(TOLVA_EXCEPTIONS))) {
    ADD_FAILURE() << finding;
  }
}

INSTANTIATE_TEST_SUITE_P(Course, EveryMovie, testing::ValuesIn(movie_stems()),
                         [](const auto& movie) {
                           std::string name = movie.param;
                           std::ranges::replace_if(
                               name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

TEST(ABrokenMovie, IsFoundOutFromItsFile) {
  const fs::path app = testing::TempDir() + "tolva-broken-" + std::to_string(getpid());
  fs::create_directories(app / "Content");
  for (const char* shared : {"fonts", "snd", "captions"}) {
    fs::create_directory_symlink(fs::path(TOLVA_APP_DIR) / shared, app / shared);
  }
  std::ofstream(app / "Content/broken.yaml") << R"(kind: section
title: Broken
picture: mango
goal: Go wrong.
panels: none
second_tab: unwired
slides:
  - {frames: [8, 17], cue: snd/g_listen_and_say.mp3, silence: [12], heading: Listen and say.}
  - {frames: [18, 27], controls: none, text: "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"}
  - {frames: [28, 37], cue: snd/one.mp3, text: One}
)";
  const Folder folder(app);
  Canvas ruler(folder, 16, 9);
  using testing::StartsWith;
  EXPECT_THAT(Course(folder, ruler).check("broken").findings,
              testing::ElementsAre(StartsWith("line 9: "),
                                   StartsWith("s1: cuts snd/g_listen_and_say.mp3 short"),
                                   "s1: is bare", "s3: cannot be reached"));
  fs::remove_all(app);
}

TEST(Exceptions, NameMoviesOfTheCourse) {
  const auto stems = movie_stems();
  for (const Exception& exception : read_exceptions(TOLVA_EXCEPTIONS)) {
    EXPECT_TRUE(stems.contains(exception.movie)) << exception.movie;
  }
}

TEST(Exceptions, ExcuseOnlyTheirOwnMovieAndMustBeNeeded) {
  const std::vector<Exception> exceptions{{"a", "s1: is"}, {"a", "s9"}, {"b", "s2"}};
  EXPECT_EQ(unexcused({"s1: is bare", "s2: is bare"}, "a", exceptions),
            (std::vector<std::string>{"s2: is bare", "an exception is no longer needed: s9"}));
}

}  // namespace
}  // namespace tolva::playthrough
