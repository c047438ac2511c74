#include <map>

#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {
namespace {

constexpr auto one_number = R"(
kind: before-after card
face: {picture: thinking-face}
numbers: [{number: 25, before: snd/24.mp3, after: snd/26.mp3}]
)";

constexpr auto two_numbers = R"(
kind: before-after card
wiring: 75
hint: blink
numbers:
  - {number: 29, before: snd/28.mp3, after: snd/30.mp3}
  - {number: 33, before: snd/32.mp3, after: snd/34.mp3}
)";

using BeforeAfterCard = MovieTest;

struct GapCase {
  const char* card;
  const char* button;
  const char* answer;
  int start;
  std::vector<std::string> goes;
  const char* says;
};

/// Each gap's key starts its own answer on its own frame, hides its own marks and says its own
/// neighbour, and leaves every other gap as it was.
TEST_F(BeforeAfterCard, EachKeyOpensItsOwnGap) {
  const std::vector<GapCase> cases{
      {one_number, "button_11", "mc_1", 5, {"b_1", "qu_1"}, "snd/24.mp3"},
      {one_number, "button_10", "mc_2", 2, {"b_2", "qu_2"}, "snd/26.mp3"},
      {two_numbers, "btn_1", "ans_1", 2, {"btn_1", "qu_1", "blink"}, "snd/28.mp3"},
      {two_numbers, "btn_2", "ans_3", 2, {"btn_2", "qu_2", "blink"}, "snd/30.mp3"},
      {two_numbers, "btn_3", "ans_5", 5, {"btn_3", "qu_3", "blink"}, "snd/32.mp3"},
      {two_numbers, "btn_4", "ans_6", 2, {"btn_4", "qu_4", "blink"}, "snd/34.mp3"},
  };
  const std::vector<std::string> answers{"mc_1", "mc_2", "ans_1", "ans_3", "ans_5", "ans_6"};
  for (const GapCase& gap : cases) {
    SCOPED_TRACE(gap.button);
    Clip& card = show(gap.card);
    tick(80);
    click(gap.button);
    EXPECT_EQ(clip(gap.answer).frame(), gap.start);
    EXPECT_EQ(heard(), Heard{gap.says});
    for (const std::string& name : gap.goes) EXPECT_FALSE(clip(name).visible()) << name;
    for (const std::string& other : answers) {
      if (other != gap.answer && find(other) != nullptr) {
        EXPECT_EQ(clip(other).frame(), 1) << other;
      }
    }
    const int frame = card.frame();
    tick(30);
    EXPECT_EQ(card.frame(), frame);  // Nothing moves the card on.
  }
}

TEST_F(BeforeAfterCard, WaitsForItsIntroAndThenHoldsOnItsWiringFrame) {
  Clip& card = show(two_numbers);
  tick(10);
  click("btn_1");
  EXPECT_EQ(clip("ans_1").frame(), 1);
  EXPECT_TRUE(clip("qu_1").visible());
  EXPECT_EQ(heard(), Heard{});
  tick(100);
  EXPECT_EQ(card.frame(), 75);
  click("btn_1");
  EXPECT_EQ(heard(), Heard{"snd/28.mp3"});
}

TEST_F(BeforeAfterCard, AOneNumberGapStaysLiveAndSaysItsNumberAgain) {
  show(one_number);
  click("button_10");  // The after gap first: the order is the pupil's.
  for (int time = 0; time < 3; ++time) {
    tick(4);
    click("button_11");
    EXPECT_EQ(clip("mc_1").frame(), 5);
  }
  EXPECT_EQ(heard(), (Heard{"snd/26.mp3", "snd/24.mp3", "snd/24.mp3", "snd/24.mp3"}));
  for (const char* name : {"b_1", "qu_1", "b_2", "qu_2"}) EXPECT_FALSE(clip(name).visible());
  EXPECT_TRUE(clip("button_11").visible());
}

TEST_F(BeforeAfterCard, ATwoNumberGapIsOpenedOnce) {
  show(two_numbers);
  tick(80);
  click("btn_3");
  tick(6);
  click("btn_3");  // Its key has gone, and the shown neighbour takes no touch.
  EXPECT_EQ(heard(), Heard{"snd/32.mp3"});
  EXPECT_GT(clip("ans_5").frame(), 5);
}

/// A child reads which gap is which from the word over it: "before" over the lower neighbour's key
/// and "after" over the higher one's, on every card of either form.
TEST_F(BeforeAfterCard, NamesEachGapBeforeOrAfterAboveIt) {
  struct Case {
    const char* card;
    const char* button;
    const char* word;
  };
  for (const auto& [card, button, word] : {
           Case{one_number, "button_11", "before"},
           Case{one_number, "button_10", "after"},
           Case{two_numbers, "btn_1", "before"},
           Case{two_numbers, "btn_2", "after"},
           Case{two_numbers, "btn_3", "before"},
           Case{two_numbers, "btn_4", "after"},
       }) {
    SCOPED_TRACE(button);
    show(card);
    tick(80);
    const Rect key = clip(button).box();
    int over_it = 0;
    for (Clip* each : family_of(stage.top())) {
      const auto& figure = each->symbol().figure;
      if (!figure || (figure->text != "before" && figure->text != "after")) continue;
      const Point label = each->box().centre();
      const bool above = label.x > key.x && label.x < key.x + key.width && label.y < key.y &&
                         label.y > key.y - key.height;
      if (!above) continue;
      EXPECT_EQ(figure->text, word);
      ++over_it;
    }
    EXPECT_EQ(over_it, 1);
  }
}

TEST_F(BeforeAfterCard, ComplainsAboutACardThatCannotBe) {
  for (const char* yaml : {
           R"(
kind: before-after card
numbers:
  - {number: 1, before: snd/0.mp3, after: snd/2.mp3}
  - {number: 5, before: snd/4.mp3, after: snd/6.mp3}
  - {number: 9, before: snd/8.mp3, after: snd/10.mp3}
)",
           R"(
kind: before-after card
face: {picture: thinking-face}
numbers:
  - {number: 1, before: snd/0.mp3, after: snd/2.mp3}
  - {number: 5, before: snd/4.mp3, after: snd/6.mp3}
)",
           "{kind: before-after card, numbers: [{number: 7, before: snd/6.mp3}]}",
       }) {
    EXPECT_THROW(read(yaml), Problem) << yaml;
  }
}

/// A key sized to its own hidden neighbour would tell a sharp child that 99 is followed by a
/// number of three figures: every key of a card is as wide as every other, and the rows of a
/// two-number card line up, their numbers on cards of one width.
TEST_F(BeforeAfterCard, EveryKeyIsOneWidthAndTheRowsLineUp) {
  struct Case {
    const char* card;
    std::vector<const char*> keys;
  };
  for (const auto& [card, keys] : {
           Case{R"(
kind: before-after card
numbers:
  - {number: 90, before: snd/89.mp3, after: snd/91.mp3}
  - {number: 99, before: snd/98.mp3, after: snd/100.mp3}
)",
                {"btn_1", "btn_2", "btn_3", "btn_4"}},
           Case{"{kind: before-after card, numbers: [{number: 99, before: snd/98.mp3, after: "
                "snd/100.mp3}]}",
                {"button_11", "button_10"}},
       }) {
    SCOPED_TRACE(card);
    show(card);
    tick(80);
    const Rect first = clip(keys[0]).box();
    for (const char* key : keys) EXPECT_DOUBLE_EQ(clip(key).box().width, first.width) << key;
    if (keys.size() == 4) {
      EXPECT_DOUBLE_EQ(clip("btn_3").box().x, first.x);
      EXPECT_DOUBLE_EQ(clip("btn_4").box().x, clip("btn_2").box().x);
      // And beside a bare number they stand as tall as its card: a row of three boxes.
      View view;
      view.update(stage);
      Rect number;
      for (const View::Sight& sight : view.sights()) {
        if (sight.clip->symbol().figure->text == "90") number = sight.box;
      }
      Rect plate;
      for (const View::Sight& sight : view.sights()) {
        const bool holds = sight.clip->symbol().figure->text.empty() && sight.box.contains(number);
        if (holds && (plate.empty() || plate.contains(sight.box))) plate = sight.box;
      }
      ASSERT_FALSE(plate.empty());
      EXPECT_NEAR(first.y, plate.y, 4);
      EXPECT_NEAR(first.bottom(), plate.bottom(), 4);
    }
  }
}

/// Where the pictures are drawn.
struct PictureBoxes : BlankPainter {
  void picture(std::string_view name, Rect box) override { boxes[std::string(name)] = box; }
  std::map<std::string, Rect> boxes;
};

// A wide picture beside a number, such as its abacus, is drawn in its own shape as high as the
// number's row, not small in a square; each row keeps its own.
TEST_F(BeforeAfterCard, APictureBesideANumberIsAsHighAsItsRowAndAsWideAsItsDrawing) {
  ruler().drawn_parts["abacus-67"] = {0, 0.2, 1, 0.56};
  ruler().drawn_parts["abacus-71"] = {0, 0.2, 1, 0.56};
  show(R"(
kind: before-after card
numbers:
  - {number: 67, beside: abacus-67, before: snd/66.mp3, after: snd/68.mp3}
  - {number: 71, beside: abacus-71, before: snd/70.mp3, after: snd/72.mp3}
)");
  tick(5);
  View view;
  view.update(stage);
  PictureBoxes drawn;
  view.paint(drawn);
  ASSERT_EQ(drawn.boxes.size(), 2U);
  const Rect first = drawn.boxes["abacus-67"];
  const Rect second = drawn.boxes["abacus-71"];
  const Rect key = clip("btn_1").box();
  EXPECT_GE(first.height, key.height);
  EXPECT_NEAR(first.width / first.height, 1 / 0.56, 0.01);
  EXPECT_LT(first.right(), key.x) << "it stands left of its row";
  EXPECT_GT(second.y, first.bottom()) << "and each beside its own";
}

// The hand that points at the first gap waits, where the card says so, for the class to say the
// numbers before and after before anyone touches.
TEST_F(BeforeAfterCard, ItsHandWaitsWhereTheCardSaysSo) {
  for (const auto& [waits, seen_at_wiring] : {std::pair{"", true}, {"hint_waits: 240", false}}) {
    SCOPED_TRACE(waits);
    show(std::string(two_numbers) + waits + "\n");
    const auto hand_seen = [&] { return paint_with<HandWatch>().seen; };
    tick(90);
    EXPECT_EQ(hand_seen(), seen_at_wiring);
    tick(240);
    EXPECT_TRUE(hand_seen());
  }
}

}  // namespace
}  // namespace tolva::testing
