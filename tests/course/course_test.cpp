// Plays every movie of the course with the pointer alone.
#include "playthrough/course.hpp"

#include <gtest/gtest.h>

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
    if (*file.lexically_relative(course).begin() != "recordings")
      stems.insert(file.stem().string());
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
