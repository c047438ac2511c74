/*
 * Checks the line number and the words that a teacher gets for YAML that cannot be parsed. A slip
 * is put into a sound slide or at the end of a real course file, the parser's Problem is caught,
 * and the advice made from it is compared as one string.
 */
#include "content/advice.hpp"

#include <gmock/gmock.h>

#include "content/files.hpp"
#include "movie/yaml_tree.hpp"

namespace tolva::content {
namespace {

using testing::HasSubstr;

/// A slide as a teacher might write it, in which `slip` takes the place of the line "@".
std::string slide_with(std::string_view slip) {
  std::string yaml = R"(kind: section
title: Colours
slides:
  - frames: [4, 52]
    silence: none
@
    show:
      cards:
        - {picture: sun, text: Good morning!}
        - {picture: moon, text: "Good night!"}
)";
  // Only the "@" itself goes, so a slip brings its own indentation: four spaces line it up with
  // `silence`.
  return yaml.replace(yaml.find('@'), 1, slip);
}

/// What a teacher is told, as "line: words".
std::string advice_on(const std::string& yaml) {
  try {
    parse_yaml(yaml);
  } catch (const Problem& problem) {
    const Advice advice = advise(yaml, problem);
    return std::to_string(advice.line) + ": " + advice.words;
  }
  // Reached when the parser accepts the text, so a slip that parses shows up as a mismatch.
  return "nothing is wrong";
}

// `line` is a whole line with its indentation, and `told` a part of the advice, which may say
// more.
struct Slip {
  const char* line;
  const char* told;
};

TEST(Advice, SaysWhereTheUsualSlipsAreAndHowToMendThem) {
  const Slip slips[] = {
      {"    heading: Listen and say: what colour is it?",
       "6: the heading holds a colon. Put a heading that holds a colon in quotes, like this: "
       "heading: \"Listen and say: what colour is it?\""},
      {"    heading: \"Listen and say.", "6: the quote that begins the heading is never closed"},
      {"    heading: \"Listen\" and say.", "6: words follow the quote that ends the heading"},
      {"    heading: *Red* or blue?",
       "6: a heading that begins with * must be in quotes, like this: heading: \"*Red* or blue?\""},
      {"\theading: Red.", "6: a tab indents this line, and only spaces may"},
      {"      heading: Red.", "6: this line is indented further than the line above it"},
      {"   heading: Red.", "6: this line lines up with no line above it"},
      {"    cue: {frame: 9, play: snd/red.mp3", "6: the { on this line is never closed"},
      {"    controls: [previous, next", "6: the [ on this line is never closed"},
      {"    controls: [previous]]", "6: this ] closes nothing"},
      {"    note: {text: Say: red}", "6: the text holds a colon"},
      {"  -heading: Red.", "6: put a space after the dash that begins a list item"},
  };
  for (const auto& [line, told] : slips) {
    EXPECT_THAT(advice_on(slide_with(line)), HasSubstr(told)) << line;
  }
}

// The advice must pass over every line of a real file without taking one for a slip.
TEST(Advice, FindsNoSlipInTheCourseBeforeOneAtTheEnd) {
  for (const fs::path& file : files_under(fs::path(TOLVA_SOURCE_DIR) / "course", ".yaml")) {
    std::string yaml = read_file(file);
    const int lines = static_cast<int>(std::ranges::count(yaml, '\n'));
    yaml += "\nbroken: [one, two\n";
    EXPECT_EQ(advice_on(yaml), std::to_string(lines + 2) +
                                   ": the [ on this line is never closed. "
                                   "End the list with ].")
        << file;
  }
}

}  // namespace
}  // namespace tolva::content
