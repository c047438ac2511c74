/*
 * Reads word boards from YAML, touches their keys and checks which recordings are heard, what the
 * word card shows, how large the type is and which page is in sight. Keys are found by their
 * button names, so most tests rest on how the board numbers its words. Two helpers walk the clips
 * under a card or key and look at the figures they draw.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WordBoard = MovieTest;

TEST_F(WordBoard, NumbersItsKeysRoundSkipsAndExceptionsAndNeverSilences) {
  show(R"(
kind: word board
first: 10
skips: [11]
idle: btn_13
words:
  J: [{word: jam, button: btn_14}, January, jump up]
  K: [{word: kettle, says: snd/kattle.mp3}, {word: kite, button: btn_2a}]
)");
  // January takes 10, 11 is skipped, jump up takes 12, 13 is the idle button and 14 belongs to
  // jam, so kettle comes to 15. A recording is named after its word in small letters with
  // underscores for spaces, unless `says` gives another.
  for (const char* key : {"btn_10", "btn_10", "btn_12", "btn_14", "btn_15", "btn_2a"}) click(key);
  EXPECT_EQ(heard(), (Heard{"snd/january.mp3", "snd/january.mp3", "snd/jump_up.mp3", "snd/jam.mp3",
                            "snd/kattle.mp3", "snd/kite.mp3"}));
  EXPECT_TRUE(clip("btn_13").wires().empty());
  EXPECT_TRUE(clip("btn_13").box().empty());
}

/// What the card of the board shows now: its texts and pictures.
std::vector<std::string> shown_on(Clip& card) {
  std::vector<std::string> shown;
  for (const Clip* each : family_of(card)) {
    if (const auto& figure = each->symbol().figure) {
      if (!figure->text.empty()) shown.push_back(figure->text);
      if (!figure->picture.empty()) shown.push_back(figure->picture);
    }
  }
  return shown;
}

TEST_F(WordBoard, ShowsTheWordBeingSaidLargeWithItsTruePictureUntilItHasBeenSaid) {
  show(R"(
kind: word board
pictures: {kite: kite}
words:
  K: [kettle, kite]
)");
  Clip& card = clip("word_card");
  EXPECT_THAT(shown_on(card), IsEmpty());
  click("btn_2");
  tick();
  EXPECT_THAT(shown_on(card), ElementsAre("kite", "kite"));
  // The large card must not catch touches meant for the keys, so that another word can be picked
  // while this one still shows.
  EXPECT_EQ(stage.target_at(clip("btn_1").box().centre()), &clip("btn_1"));

  click("btn_1");
  tick();
  // Only kite is listed under `pictures`, so kettle shows its text alone, and nothing of kite is
  // left.
  EXPECT_THAT(shown_on(card), ElementsAre("kettle"));
  tick(3 * frames_per_second);
  EXPECT_THAT(shown_on(card), IsEmpty());
  EXPECT_TRUE(stage.is_at_rest());
  EXPECT_EQ(heard(), (Heard{"snd/kite.mp3", "snd/kettle.mp3"}));
}

/// The size of the words on a key.
double type_on(Clip& key) {
  for (const Clip* each : family_of(key)) {
    if (const auto& figure = each->symbol().figure; figure && !figure->text.empty()) {
      return figure->type_size;
    }
  }
  // A key without words counts as size 0, which would fail the test that few words are set larger
  // than many.
  return 0;
}

TEST_F(WordBoard, SetsAFewWordsLargerThanManyAndAllOfOneBoardInOneSize) {
  show("{kind: word board, words: {W: [wait, walk, where], Z: [zebra]}}");
  const double few = type_on(clip("btn_1"));
  EXPECT_EQ(type_on(clip("btn_4")), few);

  std::string words = "ant";
  for (int i = 0; i < 200; ++i) words += ", ant";
  show("{kind: word board, words: {A: [" + words + "], B: [bat]}}");
  const double many = type_on(clip("btn_1"));
  // The 201 ants take btn_1 to btn_201, so btn_202 is the bat, under the other letter.
  EXPECT_EQ(type_on(clip("btn_202")), many);
  EXPECT_GT(few, many * 1.4);
}

TEST_F(WordBoard, TooManyWordsToReadFromAfarGoOnPagesOfWholeLettersThatKeysTurn) {
  std::string words;
  for (const char letter : std::string("ABCDEF")) {
    words += std::string(1, letter) + ": [";
    for (int i = 0; i < 30; ++i) words += (i > 0 ? ", " : "") + std::string(1, letter) + "word";
    // The two spaces indent the next letter, which keeps it inside the `words` map.
    words += "]\n  ";
  }
  Clip& board = show("kind: word board\nwords:\n  " + words);
  std::vector<Clip*> keys;
  for (Clip* each : family_of(board)) {
    if (each->symbol().class_name.starts_with("word page key ")) keys.push_back(each);
  }
  ASSERT_GE(keys.size(), 2U);
  EXPECT_GE(type_on(clip("btn_1")), 24);

  // Every word keeps its key and its voice, and only the page shown can be touched.
  EXPECT_TRUE(clip("btn_1").visible());
  EXPECT_FALSE(clip("btn_180").visible());
  click("btn_1");
  // Page keys are found by class, not by name, so they are pressed at their place on the stage.
  // The last of them leads to the page with the last word, 6 × 30 = 180.
  stage.press(keys.back()->box().centre());
  stage.release(keys.back()->box().centre());
  EXPECT_FALSE(clip("btn_1").visible());
  EXPECT_TRUE(clip("btn_180").visible());
  click("btn_180");
  EXPECT_EQ(heard(), (Heard{"snd/aword.mp3", "snd/fword.mp3"}));
}

TEST_F(WordBoard, RefusesAButtonUsedTwiceAndMoreWordsThanFit) {
  EXPECT_THROW(read("{kind: word board, idle: b, words: {A: [{word: ant, button: b}]}}"), Problem);

  std::string words = "ant";
  for (int i = 0; i < 300; ++i) words += ", ant";
  // A button used twice stops the reading with an exception, whereas 301 words, or a picture for a
  // word that the board lacks, still give a movie with one problem listed.
  EXPECT_EQ(read("{kind: word board, words: {A: [" + words + "]}}").problems.size(), 1);
  EXPECT_EQ(read("{kind: word board, pictures: {kit: kite}, words: {K: [kite]}}").problems.size(),
            1);
}

}  // namespace
}  // namespace tolva::testing
