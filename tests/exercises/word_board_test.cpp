#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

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
  for (const char* key : {"btn_10", "btn_10", "btn_12", "btn_14", "btn_15", "btn_2a"}) click(key);
  EXPECT_EQ(heard(), (Heard{"snd/january.mp3", "snd/january.mp3", "snd/jump_up.mp3", "snd/jam.mp3",
                            "snd/kattle.mp3", "snd/kite.mp3"}));
  EXPECT_TRUE(clip("btn_13").wires().empty());
  EXPECT_TRUE(clip("btn_13").box().empty());
}

TEST_F(WordBoard, RefusesAButtonUsedTwiceAndMoreWordsThanFit) {
  EXPECT_THROW(read("{kind: word board, idle: b, words: {A: [{word: ant, button: b}]}}"), Problem);

  std::string words = "ant";
  for (int i = 0; i < 300; ++i) words += ", ant";
  EXPECT_EQ(read("{kind: word board, words: {A: [" + words + "]}}").problems.size(), 1);
}

}  // namespace
}  // namespace tolva::testing
