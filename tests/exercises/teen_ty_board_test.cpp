#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

// The pair's two numbers stand anywhere on their card, between numbers that only look alike.
constexpr auto board_yaml = R"(
kind: teen/ty board
class: moi_1_67
pairs:
  - {pair: [13, 30], among: [13, 31, 30, 33], says: snd/13_30.mp3, text: thirteen and thirty}
  - {pair: [15, 50], among: [51, 15, 50, 55], says: snd/15_50.mp3, text: fifteen and fifty}
  - {pair: [17, 70], among: [17, 70, 71, 77], says: snd/17_70.mp3, text: seventeen and seventy}
  - {pair: [16, 60], among: [16, 60, 61, 66], says: snd/16_60.mp3, text: sixteen and sixty}
)";

const std::vector<std::string> lights{"blink_1", "blink_01", "blink_2", "blink_02",
                                      "blink_3", "blink_03", "blink_4", "blink_04"};

class TeenTyBoard : public MovieTest {
 protected:
  Clip& ready() {
    Clip& shown = show(board_yaml);
    tick(25);
    return shown;
  }
  std::vector<std::string> lights_in_sight() {
    std::vector<std::string> seen;
    for (const std::string& light : lights) {
      if (clip(light).visible()) seen.push_back(light);
    }
    return seen;
  }
};

struct PairCase {
  const char* button;
  std::vector<std::string> lit;
  std::vector<std::string> says;
};

/// Either key of a pair lights both of its numbers and no others; only the first one speaks.
TEST_F(TeenTyBoard, EitherKeyOfAPairLightsThatPairAlone) {
  const std::vector<PairCase> cases{
      {"btn_1", {"blink_1", "blink_01"}, {"snd/13_30.mp3"}},
      {"btn_01", {"blink_1", "blink_01"}, {}},
      {"btn_6", {"blink_2", "blink_02"}, {"snd/15_50.mp3"}},
      {"btn_02", {"blink_2", "blink_02"}, {}},
      {"btn_9", {"blink_3", "blink_03"}, {"snd/17_70.mp3"}},
      {"btn_03", {"blink_3", "blink_03"}, {}},
      {"btn_13", {"blink_4", "blink_04"}, {"snd/16_60.mp3"}},
      {"btn_04", {"blink_4", "blink_04"}, {}},
  };
  for (const PairCase& pair : cases) {
    SCOPED_TRACE(pair.button);
    Clip& shown = ready();
    EXPECT_EQ(lights_in_sight(), lights);  // Until the first pick, every light stands, unlit.
    click(pair.button);
    EXPECT_EQ(lights_in_sight(), pair.lit);
    for (const std::string& light : pair.lit) EXPECT_EQ(clip(light).frame(), 2) << light;
    EXPECT_EQ(heard(), pair.says);
    EXPECT_EQ(clip("sad").frame(), 1);
    tick(30);
    EXPECT_EQ(shown.frame(), 21);  // Nothing moves the board on.
  }
}

/// The keys stand where the file puts them, and the wrong names go to the others in order.
TEST_F(TeenTyBoard, NamesTheKeysByWhatTheyAre) {
  ready();
  const Clip& second = clip("btn_01");
  const Clip& wrong = clip("btn_2");
  EXPECT_LT(clip("btn_1").box().x, wrong.box().x);
  EXPECT_LT(wrong.box().x, second.box().x);
  EXPECT_LT(clip("btn_5").box().x, clip("btn_6").box().x);
  EXPECT_LT(clip("btn_03").box().x, clip("btn_11").box().x);
}

TEST_F(TeenTyBoard, APairCanBeFoundAgainAndSpeaksAgainOverItself) {
  ready();
  click("btn_1");
  tick(6);
  click("btn_6");
  EXPECT_EQ(lights_in_sight(), (std::vector<std::string>{"blink_2", "blink_02"}));
  tick(6);
  click("btn_1");
  click("btn_1");
  EXPECT_EQ(lights_in_sight(), (std::vector<std::string>{"blink_1", "blink_01"}));
  EXPECT_EQ(clip("blink_01").frame(), 2);
  // Nothing silences: each start plays on under the next.
  EXPECT_EQ(heard(), (Heard{"snd/13_30.mp3", "snd/15_50.mp3", "snd/13_30.mp3", "snd/13_30.mp3"}));
}

/// A wrong key starts the wrong feedback afresh each time, and leaves the pair that is lit.
TEST_F(TeenTyBoard, AWrongKeyLeavesWhatIsLit) {
  ready();
  click("btn_9");
  heard();
  for (const char* wrong :
       {"btn_2", "btn_4", "btn_5", "btn_8", "btn_11", "btn_12", "btn_15", "btn_16", "btn_16"}) {
    SCOPED_TRACE(wrong);
    tick(3);
    click(wrong);
    EXPECT_EQ(clip("sad").frame(), 2);
    EXPECT_TRUE(clip(wrong).visible());
    EXPECT_EQ(lights_in_sight(), (std::vector<std::string>{"blink_3", "blink_03"}));
  }
  EXPECT_EQ(heard(), Heard{});
  click("btn_04");  // A right pick leaves the wrong feedback to play on.
  EXPECT_GT(clip("sad").frame(), 1);
}

TEST_F(TeenTyBoard, TakesNoTouchDuringItsIntro) {
  Clip& shown = show(board_yaml);
  tick(10);
  for (const char* button : {"btn_1", "btn_01", "btn_2"}) click(button);
  EXPECT_EQ(heard(), Heard{});
  EXPECT_EQ(lights_in_sight(), lights);
  for (const std::string& light : lights) EXPECT_EQ(clip(light).frame(), 1);
  EXPECT_EQ(clip("sad").frame(), 1);
  tick(20);
  EXPECT_EQ(shown.frame(), 21);
}

TEST_F(TeenTyBoard, ComplainsAboutABoardThatCannotBe) {
  const std::string three_pairs = R"(
kind: teen/ty board
pairs:
  - {pair: [13, 30], among: [13, 31, 30, 33], says: snd/13_30.mp3}
  - {pair: [15, 50], among: [51, 15, 50, 55], says: snd/15_50.mp3}
  - {pair: [17, 70], among: [17, 70, 71, 77], says: snd/17_70.mp3}
)";
  for (const std::string& yaml :
       {three_pairs,
        three_pairs + "  - {pair: [16, 60], among: [16, 61, 66, 6], says: snd/16_60.mp3}\n",
        three_pairs + "  - {pair: [16, 60], among: [16, 60, 61], says: snd/16_60.mp3}\n",
        three_pairs + "  - {pair: [16, 60], among: [16, 60, 60, 61], says: snd/16_60.mp3}\n",
        three_pairs + "  - {pair: [16, 60], among: [16, 60, 61, 66]}\n"}) {
    EXPECT_THROW(read(yaml), Problem) << yaml;
  }
}

}  // namespace
}  // namespace tolva::testing
