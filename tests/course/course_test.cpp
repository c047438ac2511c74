// Plays every movie of the course with the pointer alone.
#include "playthrough/course.hpp"

#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

#include "platform/canvas.hpp"
#include "playthrough/exceptions.hpp"
#include "playthrough/words.hpp"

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

/// A line of a recordings file without its comment, and without the name that begins it, which
/// may say what it likes.
std::string script_in(std::string line) {
  line = line.substr(0, line.find(" #"));
  const auto colon = line.find(':');
  const bool is_named = colon != std::string::npos && line.find_first_of(".,!?\"[{") > colon;
  return is_named ? line.substr(colon + 1) : line;
}

TEST(EveryRecording, SaysTouchNotClick) {
  EXPECT_TRUE(says_click(script_in("g_listen: Listen and click.")));
  EXPECT_FALSE(says_click(script_in("g_listen_click_and_write: Listen, touch and write.")));
  for (const fs::path& file :
       fs::recursive_directory_iterator(TOLVA_SOURCE_DIR "/course/recordings")) {
    if (file.extension() != ".yaml") continue;
    std::ifstream lines(file);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (!says_click(script_in(line))) continue;
      ADD_FAILURE() << file.filename().string() << ":" << number << ": says \"click\": " << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Course, EveryMovie, testing::ValuesIn(movie_stems()),
                         [](const auto& movie) {
                           std::string name = movie.param;
                           std::ranges::replace_if(
                               name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
                           return name;
                         });

/// The findings for one movie file, played with the course's own recordings and pictures.
std::vector<std::string> findings_for(const std::string& movie) {
  const fs::path app = testing::TempDir() + "tolva-fixture-" + std::to_string(getpid());
  fs::create_directories(app / "Content");
  for (const char* shared : {"fonts", "snd", "captions", "pictures"}) {
    fs::create_directory_symlink(fs::path(TOLVA_APP_DIR) / shared, app / shared);
  }
  std::ofstream(app / "Content/fixture.yaml") << movie;
  std::vector<std::string> findings;
  {
    const Folder folder(app);
    Canvas ruler(folder, 16, 9);
    findings = Course(folder, ruler).check("fixture").findings;
  }
  fs::remove_all(app);
  return findings;
}

TEST(ABrokenMovie, IsFoundOutFromItsFile) {
  const std::string movie = R"(kind: section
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
  using testing::StartsWith;
  EXPECT_THAT(findings_for(movie),
              testing::ElementsAre(StartsWith("line 9: "),
                                   StartsWith("s1: cuts snd/g_listen_and_say.mp3 short"),
                                   "s1: is bare", "s3: cannot be reached"));
}

// The first slide is sound: what its bubble says is heard, and what it says is shown. The voice
// reads out the headings of slides 3 to 5, and of slide 5 it says every sentence, in whatever case
// and with "Then" before it; slide 6 says nothing, and on slide 7 the voice only shares words with
// its heading.
TEST(AMovieThatSaysOneThingAndShowsAnother, IsFoundOut) {
  const std::string movie = R"(kind: section
title: Speech
picture: mango
goal: Hear what is shown.
panels: none
second_tab: unwired
slides:
  - frames: [8, 37]
    cue: snd/do_activity_a_from_ur_tb.mp3
    heading: Listen.
    dialogue: [teacher]
    lines: [{teacher: "Do activity A\nin your textbook."}]
  - frames: [38, 67]
    cue: snd/g_look_and_say.mp3
    heading: Two more! Say T or F.
    dialogue: [grandma]
    lines: [{grandma: "Wake up, Rafi!"}]
  - frames: [68, 97]
    cue: snd/g_listen_and_say.mp3
    heading: Listen and say. Then click the mango.
    picture: mango
  - frames: [98, 127]
    cue: snd/do_activity_b_from_ur_tb.mp3
    heading: Read the story. Then do activity B in your textbook.
    picture: banana
  - frames: [128, 157]
    cue: snd/g_groupwork_act.mp3
    heading: GROUP WORK. Then say and act. Please don’t talk!
    picture: grapes
    also: {note: I’m the teacher.}
  - frames: [158, 167]
    heading: Read the story. Then touch the mango.
    picture: mango
  - frames: [168, 197]
    cue: snd/g_listen_and_say.mp3
    heading: Listen and say the numbers. Then count them.
    picture: red-apple
)";
  EXPECT_THAT(
      findings_for(movie),
      testing::ElementsAre(
          R"(s2: "Wake up, Rafi!" is in a bubble, but no recording on the slide says it)",
          R"(s2: snd/g_look_and_say.mp3 says "Look and say.", which the slide does not show)",
          R"(s3: shows "click": "Listen and say. Then click the mango.")",
          R"(s3: the voice reads out the heading "Listen and say. Then click the mango.", )"
          R"(but never says "Then click the mango.")",
          R"(s4: the voice reads out the heading "Read the story. Then do activity B in your )"
          R"(textbook.", but never says "Read the story.")"));
}

// The real "Well done!" and "Try again.": on the first slide nothing stops the wrong key once the
// right one has been found, and on the second the right one takes it away.
TEST(AMovieThatFindsFaultWithAFinishedTask, IsFoundOut) {
  const std::string movie = R"(kind: section
title: Feedback
picture: mango
goal: Find the mango.
panels: none
second_tab: unwired
slides:
  - frames: [8, 37]
    heading: Touch the mango.
    show:
      kind: clip
      grid:
        - {button: btn_1, picture: mango, then: play happy}
        - {button: btn_2, picture: red-apple, then: play sad}
      also: [{name: happy, kind: feedback, verdict: right}, {name: sad, kind: feedback, verdict: wrong}]
  - frames: [38, 67]
    heading: Touch the banana.
    show:
      kind: clip
      grid:
        - {button: btn_1, picture: banana, then: [play happy, hide btn_2]}
        - {button: btn_2, picture: grapes, then: play sad}
      also: [{name: happy, kind: feedback, verdict: right}, {name: sad, kind: feedback, verdict: wrong}]
)";
  EXPECT_THAT(
      findings_for(movie),
      testing::ElementsAre("s1: shows a wrong mark once its exercise is finished: after btn_2"));
}

// Slide 2 leads on by the tab alone. The class may come to it with Lesson chosen or not, so its
// signpost has a wording for each; the play-through comes one way and sees one of them.
TEST(ASignpostSeenInOneOfItsWordings, HasBeenSeen) {
  const std::string movie = R"(kind: section
title: Signposts
picture: mango
goal: Go on by the tab.
panels: none
second_tab: unwired
slide_1_tab: unselected
slides:
  - {frames: [8, 17], heading: One mango., picture: mango, controls: [next]}
  - {frames: [18, 27], heading: Two bananas., picture: banana, controls: [previous]}
  - {frames: [28, 37], tab: number, heading: Three apples., picture: red-apple, controls: [previous]}
)";
  EXPECT_THAT(findings_for(movie), testing::IsEmpty());
}

// Each slide is sound but for one thing: a gap sentence with no full stop, a full stop that
// stands apart from its gap, a calendar of eight days a week, and one whose weeks begin on
// another day than the course's. The last is sound: two calendars side by side, whose rows stand
// at the same heights, are each read as a month of their own.
TEST(AMovieWithFaultsOfWriting, IsFoundOut) {
  const std::string movie = R"(kind: section
title: Writing
picture: mango
goal: Write well.
panels: none
second_tab: unwired
slides:
  - {frames: [8, 17], heading: Write your name., sentence: [My name is, {gap: ""}]}
  - {frames: [18, 27], heading: Write your age., sentence: [I am, {gap: ""}, years old.]}
  - {frames: [28, 37], heading: Write the fruit., row: [I like, {gap: ""}, {text: .}]}
  - frames: [38, 47]
    heading: Count the days.
    column:
      - {text: March, bold: yes}
      - {table: [[1, 2, 3, 4, 5, 6, 7, 8], [9, 10, 11, 12, 13, 14, 15, 16], [17, 18, 19, 20, 21, 22, 23, 24], [25, 26, 27, 28, 29, 30, 31, ""]]}
  - {frames: [48, 57], heading: Count the days., calendar: March 2027}
  - frames: [58, 67]
    heading: Count the days of February.
    table: [[1, 2, 3, 4, 5, 6, 7], [8, 9, 10, 11, 12, 13, 14], [15, 16, 17, 18, 19, 20, 21], [22, 23, 24, 25, 26, 27, 28]]
    head: [Sun, Mon, Tue, Wed, Thu, Fri, Sat]
  - {frames: [68, 77], heading: Count the days., row: [{calendar: July 2027}, {calendar: November 2027}]}
)";
  EXPECT_THAT(
      findings_for(movie),
      testing::ElementsAre(R"(s1: a gap sentence without its closing mark: "My name is ____")",
                           R"(s3: a space before "." in "I like ____ .")",
                           "s4: a calendar's rows are not weeks of seven days: 8, 8, 8, 7",
                           "s6: a calendar's weeks begin on Sunday, not Saturday"));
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
