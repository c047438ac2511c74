// Words are compared as a pupil hears them, whatever the case, the punctuation and the quotes.
#include "playthrough/words.hpp"
#include "playthrough/writing.hpp"

#include <gmock/gmock.h>

namespace tolva::playthrough {
namespace {

using ::testing::ElementsAre;

// Tables of written text pin down what the text helpers make of a pupil's sentence. One group
// turns text into lower-case words or cuts it into sentences, and lookups such as stands_in work
// on those word lists, so what words_of drops or joins decides what they can find. The last test
// checks how the text itself is written and expects each fault as a full message. The tests share
// no state and can run in any order.
TEST(Words, AreTheSameHoweverTheyAreWritten) {
  // A hyphen parts "T-shirt" into two words, yet number words become one figure, so "Forty-two"
  // and "42" compare equal. An "and" inside a number is swallowed (three hundred and sixty-five is
  // 365) but stays between two separate numbers.
  const std::pair<std::string, Words> cases[] = {
      {"Here\u2019s the\nsoap, Rafi.", {"here's", "the", "soap", "rafi"}},
      {"\u201CWash these eggs.\u201D", {"wash", "these", "eggs"}},
      {"Look at activity <A>.", {"look", "at", "activity", "a"}},
      {"Put on your T-shirt!", {"put", "on", "your", "t", "shirt"}},
      {"*Take* a shower.", {"take", "a", "shower"}},
      {"Forty-two melons. 42 melons.", {"42", "melons", "42", "melons"}},
      {"Three hundred and sixty-five days", {"365", "days"}},
      {"The red one and one more", {"the", "red", "1", "and", "1", "more"}},
      {"The pupils\u2019 books", {"the", "pupils", "books"}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(words_of(text), words) << text;
}

TEST(Words, AreSplitIntoSentences) {
  // The stop in 8.30 ends nothing, and the space or line break after a mark opens the next piece,
  // so the pieces joined together give the text back.
  EXPECT_THAT(sentences_of("Good morning! It\u2019s 8.30 now. Who\u2019s that?\nSami."),
              ElementsAre("Good morning!", " It\u2019s 8.30 now.", " Who\u2019s that?", "\nSami."));
}

TEST(Words, StandInOrderWithNothingBetween) {
  EXPECT_TRUE(stands_in(words_of("Do activity B."), words_of("Now do activity B in class.")));
  // One extra "the" breaks the run.
  EXPECT_FALSE(stands_in(words_of("Do activity B."), words_of("Do the activity B.")));
  EXPECT_FALSE(stands_in(words_of("activity B"), words_of("B activity")));
}

TEST(Words, SayClickInAnyForm) {
  for (const char* text : {"Click the number.", "Listen, CLICK and write.", "She clicked it."}) {
    EXPECT_TRUE(says_click(text)) << text;
  }
  // "clickety" begins with click, so matching the start of a word would not do.
  for (const char* text : {"Touch the number.", "A clickety clock.", "A clock ticks."}) {
    EXPECT_FALSE(says_click(text)) << text;
  }
}

TEST(Writing, HasCurlyQuotesNoSpaceBeforeAMarkAndGapSentencesThatEnd) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"Read Mum\u2019s list. \u201CHello!\u201D", {}},
      {"Read Mum's list.", {R"(a straight apostrophe or quote in "Read Mum's list.")"}},
      {R"(Say "hello".)", {R"(a straight apostrophe or quote in "Say "hello".")"}},
      {"Hello , Tuli !", {R"(a space before "," in "Hello , Tuli !")"}},
      {"Count on ... and touch the ?. Is it ____ ?",
       {R"(a space before "?" in "Count on ... and touch the ?. Is it ____ ?")"}},
      {"Touch each ? to check.", {}},
      {"My name is ____", {R"(a gap sentence without its closing mark: "My name is ____")"}},
      {"\u201CMy name is ____\u201D",
       {"a gap sentence without its closing mark: \"\u201CMy name is ____\u201D\""}},
      {"My name is ____.\nI am ____ years old.", {}},
      {"Can ____ have\nyour pencil?", {}},
      {"I am ____\nYou are ____.", {R"(a gap sentence without its closing mark: "I am ____")"}},
      // Not sentences: a word with letters to fill in, a label, a name, an answer to a question.
      {"c__t", {}},
      {"Name: ____", {}},
      {"Anis Kabir ____", {}},
      {"What is your name? ____", {}},
  };
  for (const auto& [text, faults] : cases) EXPECT_EQ(writing_faults(text), faults) << text;
}

}  // namespace
}  // namespace tolva::playthrough
