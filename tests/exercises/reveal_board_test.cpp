#include "scene/theme.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"

namespace tolva::testing {
namespace {

using RevealBoard = MovieTest;

TEST_F(RevealBoard, ATouchStartsTheAnswerHidesTheParentsHintAndSpeaks) {
  Clip& holder = show(R"(
kind: clip
show:
  kind: reveal board
  hint: parent.blink
  row:
    - {button: stays, answer: ans_1, shows: 1, says: snd/1.mp3, start: 5}
    - {button: goes, answer: ans_2, shows: 2, says: snd/2.mp3, hides_itself: yes}
)");
  tick(5);
  EXPECT_EQ(clip("ans_1").frame(), 1);
  click("stays");
  EXPECT_FALSE(holder.child("blink").visible());
  tick(3);
  click("stays");
  EXPECT_EQ(clip("ans_1").frame(), 5);
  click("goes");
  click("goes");
  EXPECT_EQ(heard(), (Heard{"snd/1.mp3", "snd/1.mp3", "snd/2.mp3"}));
}

TEST_F(RevealBoard, EveryKeyIsAsLargeAsTheLargestAnswerSoThatNoneGivesItsAnswerAway) {
  const std::vector<std::string> boards{
      "{kind: reveal board, columns: 3, cards: [{text: box, button: k1, answer: a1, shows: in},"
      " {text: car, button: k2, answer: a2, shows: in front of}, {text: 7, button: k3, answer: a3,"
      " shows: 7}]}",
      "{kind: reveal board, column: [{sentence: [It is, {button: k1, answer: a1, shows: in}, the"
      " box.]}, {sentence: [It is, {button: k2, answer: a2, shows: in front of}, the car.]},"
      " {sentence: [It is, {button: k3, answer: a3, shows: 7}, o'clock.]}]}",
      "{kind: exclusive reveal board, row: [{button: k1, answer: a1, shows: in}, {button: k2,"
      " answer: a2, shows: in front of}, {button: k3, answer: a3, shows: 7}]}",
      // Boards side by side, each with one gap, are one exercise.
      "{kind: clip, row: [{kind: reveal board, sentence: [It is, {button: k1, answer: a1, shows:"
      " in}, the box.]}, {kind: reveal board, sentence: [It is, {button: k2, answer: a2, shows:"
      " in front of}, the car.]}, {kind: reveal board, sentence: [It is, {button: k3, answer:"
      " a3, shows: 7}, o'clock.]}]}",
      // So are cards side by side, each with its own key.
      "{kind: clip, columns: 3, grid: [{kind: reveal board, column: [{picture: cat}, {button:"
      " k1, answer: a1, shows: The cat is in the box.}]}, {kind: reveal board, column:"
      " [{picture: cat}, {button: k2, answer: a2, shows: The cat is in front of the car.}]},"
      " {kind: reveal board, column: [{picture: cat}, {button: k3, answer: a3, shows: It is"
      " 7.}]}]}",
  };
  for (const std::string& board : boards) {
    SCOPED_TRACE(board);
    show(board);
    const Rect widest = clip("k2").box();
    for (const char* key : {"k1", "k3"}) {
      EXPECT_NEAR(clip(key).box().width, widest.width, 0.01) << key;
      EXPECT_NEAR(clip(key).box().height, widest.height, 0.01) << key;
    }
    // And the answer, once shown, stands where its key did.
    click("k1");
    tick(10);
    EXPECT_GE(clip("a1").box().width, clip("k1").box().width - 0.01);
  }
}

// An answer written on lines would take the whole width, and its key with it, over the pictures.
TEST_F(RevealBoard, AKeyForAWrittenAnswerIsAsWideAsTheWord) {
  show(
      "{kind: reveal board, column: [{picture: cat, count: 3}, {button: k, answer: a, shows:"
      " {writing: ten}}]}");
  const Rect key = clip("k").box();
  EXPECT_GT(key.width, 0);
  EXPECT_LT(key.width, 480);
  click("k");
  tick(10);
  EXPECT_NEAR(clip("a").box().width, key.width, 0.5);
}

// A "Check" that uncovers a row of answers would otherwise be a bar as wide as the slide.
TEST_F(RevealBoard, AKeyWithAFaceThatUncoversARowIsAsLargeAsItsFace) {
  show(
      "{kind: reveal board, column: [{picture: cat}, {button: k, face: Check, answer: a, shows:"
      " {row: [{card: 1 tree}, {card: 2 lazy}, {card: 3 quick}, {card: 4 rats}]}}]}");
  const Rect key = clip("k").box();
  click("k");
  tick(10);
  const Rect uncovered = clip("a").box();
  EXPECT_GT(key.width, 0);
  EXPECT_LT(key.width, uncovered.width / 2);
  EXPECT_NEAR(key.centre().x, uncovered.centre().x, 1);
}

// A key that the answers make tall would dwarf the picture that it tells of, on a board of many.
TEST_F(RevealBoard, APictureBesideItsKeyIsAtLeastAsTallAsTheKey) {
  std::string cards;
  for (const char* shows : {"I am reading.", "I am colouring.", "I am getting up."}) {
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(cards.size());
      cards += "  - row: [{picture: cat, zoom: 2}, {button: k" + n + ", answer: a" + n +
               ", shows: " + shows + "}]\n";
    }
  }
  show("kind: reveal board\ncolumns: 3\ncards:\n" + cards);
  tick(5);
  double key = 0;
  for (const Clip* each : family_of(stage.top())) {
    if (each->name().starts_with("k")) key = std::max(key, each->box().height);
  }
  ASSERT_GT(key, 0);
  View view;
  view.update(stage);
  for (const View::Sight& sight : view.sights()) {
    if (sight.clip->symbol().figure->picture != "cat") continue;
    EXPECT_GE(sight.box.height, key - 0.5) << "a picture " << sight.box.height << " high";
  }
}

TEST_F(RevealBoard, AZoomOnABoardThatIsItsOwnKeyEnlargesWhatItCountsNotTheKey) {
  // Eleven balls to count from the back of the room, and an answer much longer than "?".
  show(R"(
kind: reveal board
button: k
answer: a
shows: {row: [{text: "*11*", zoom: 1.4}, {writing: "*eleven*", zoom: 0.8}]}
picture: soccer-ball
count: 11
zoom: 3
)");
  tick(5);
  View view;
  view.update(stage);
  double ball = 0;
  for (const View::Sight& sight : view.sights()) {
    if (sight.clip->symbol().figure->picture == "soccer-ball") ball = sight.box.height;
  }
  ASSERT_GT(ball, 0);
  // It is as large as its answer, but no longer many times as tall as a ball.
  EXPECT_LE(clip("k").box().height, 1.5 * ball) << "a ball " << ball << " high";
}

// The number to find on a house is a key on its number plate, as large as the plate, as the
// numbers of the houses beside it are; and its answer comes there too.
TEST_F(RevealBoard, AKeyOnAPicturesPlateTakesThePlatesPlace) {
  ruler().plates["house"] = {0.25, 0.375, 0.5, 0.25};
  show(R"(
kind: reveal board
row:
  - {scene: [{picture: house, at: [50, 50], size: 100}, {button: on, answer: a1, shows: 41, at: [50, 50]}], backdrop: none, aspect: 1}
  - {scene: [{picture: tree, at: [50, 50], size: 100}, {button: off, answer: a2, shows: 43, at: [50, 50]}], backdrop: none, aspect: 1}
)");
  tick(5);
  View view;
  view.update(stage);
  std::map<std::string, Rect> pictures;
  for (const View::Sight& sight : view.sights()) {
    pictures[sight.clip->symbol().figure->picture] = sight.box;
  }
  const Rect house = pictures.at("house");
  const Rect plate{house.x + house.width / 4, house.y + house.height * 0.375, house.width / 2,
                   house.height / 4};
  const auto face_of = [&](std::string_view key) { return clip(key).children().front()->box(); };
  const Rect key = face_of("on");
  EXPECT_NEAR(key.x, plate.x, 0.01);
  EXPECT_NEAR(key.y, plate.y, 0.01);
  EXPECT_NEAR(key.width, plate.width, 0.01);
  EXPECT_NEAR(key.height, plate.height, 0.01);
  EXPECT_GT(std::abs(face_of("off").height - pictures.at("tree").height / 4), 1)
      << "with no plate, it keeps its own size";
  click("on");
  tick(10);
  EXPECT_NEAR(clip("a1").box().width, plate.width, 0.01);
}

// Kites tied by a string: the keys are as large as their faces, so the string between them
// shows, and the longer answer stands over what is round its key once it is found.
TEST_F(RevealBoard, AKeyInAComposedPictureLeavesWhatLiesBesideItInSight) {
  show(R"(
kind: reveal board
scene:
  - {picture: kite-string, at: [50, 50]}
  - {button: short, answer: a1, shows: 31, face: {picture: kite}, at: [25, 50]}
  - {button: long, answer: a2, shows: "Twenty-eight, or twenty-nine in a leap year.", face: {picture: kite}, at: [75, 50]}
backdrop: none
aspect: 2
)");
  tick(5);
  View view;
  view.update(stage);
  Rect string;
  for (const View::Sight& sight : view.sights()) {
    if (sight.clip->symbol().figure->picture == "kite-string") string = sight.box;
  }
  ASSERT_FALSE(string.empty());
  const Rect left = clip("short").box();
  const Rect right = clip("long").box();
  EXPECT_NEAR(left.width, right.width, 0.01) << "so that no size gives an answer away";
  EXPECT_LT(left.right(), string.centre().x);
  EXPECT_GT(right.x, string.centre().x);
  click("long");
  tick(10);
  EXPECT_GT(clip("a2").box().width, right.width + 10);
  EXPECT_NEAR(clip("a2").box().centre().x, right.centre().x, 0.5);
}

// Months with their days to find: the key of the long answer is no larger than its neighbours,
// and that answer grows down from the key's top, not up over its month.
TEST_F(RevealBoard, KeysInAComposedPictureAreAsTallAsTheTallestAnswerAndItStaysBelowItsLabel) {
  show(R"(
kind: reveal board
scene:
  - {text: March, button: short, answer: a1, shows: 31, face: {picture: kite}, at: [25, 50], zoom: 0.55}
  - {text: February, button: long, answer: a2, shows: "28, or\n29 in a\nleap year", face: {picture: kite}, at: [75, 50], zoom: 0.55}
backdrop: none
aspect: 2
)");
  tick(5);
  const Rect left = clip("short").box();
  const Rect right = clip("long").box();
  EXPECT_NEAR(left.height, right.height, 0.01) << "so that a row stays even";
  EXPECT_NEAR(left.y, right.y, 0.01);
  click("long");
  tick(10);
  const Rect shown = clip("a2").box();
  EXPECT_NEAR(shown.y, right.y, 0.5) << "clear of its label above the key";
  EXPECT_NEAR(shown.height, right.height, 0.5);
}

/// Whether anything is painted in the colours of a right answer.
struct Green : BlankPainter {
  void fill(const Path& path, Colour colour) override {
    seen = seen || (!path.steps.empty() && colour.rgb == theme::pale_right.rgb);
  }
  void text(std::string_view, Point, Font, Colour colour) override {
    seen = seen || colour.rgb == theme::right.rgb;
  }
  bool seen = false;
};

// A board that checks nothing marks nothing right: a number touched while the class counts, which
// was in sight all along, stays plain, and only an answer found behind a "?" turns green.
TEST_F(RevealBoard, OnlyAnAnswerThatWasHiddenTurnsGreen) {
  struct Case {
    const char* key;
    bool green;
  };
  for (const Case& each : {Case{"k84", false}, Case{"k85", true}}) {
    SCOPED_TRACE(each.key);
    show(
        "{kind: reveal board, row: [{button: k84, face: 84, answer: a84, shows: 84},"
        " {button: k85, answer: a85, shows: 85}]}");
    tick(5);
    ASSERT_FALSE(paint_with<Green>().seen);
    click(each.key);
    tick(10);
    EXPECT_EQ(paint_with<Green>().seen, each.green);
  }
}

TEST_F(RevealBoard, ASpokenAnswerSpeaksEachTimeItIsStarted) {
  show(R"(
kind: reveal board
row: [{button: key, shows: cat, answer: {name: ans, cue: {frame: 6, play: snd/cat.mp3}}}]
)");
  for (int time = 0; time < 2; ++time) {
    click("key");
    tick(20);
    EXPECT_EQ(heard(), (Heard{"silence", "snd/cat.mp3"}));
    EXPECT_EQ(clip("ans").frame(), 6);
  }
}

TEST_F(RevealBoard, ALoneKeyOnTheSlideIsWiredByTheTimelineAroundIt) {
  Clip& holder = show(R"(
kind: clip
stop: 9
show: {kind: reveal board, on_slide: yes, wiring: 5, button: key, answer: ans, shows: 1, says: snd/1.mp3}
)");
  click("key");
  EXPECT_EQ(heard(), Heard{});
  tick(5);
  click("key");
  EXPECT_EQ(holder.child("ans").frame(), 2);
  EXPECT_EQ(heard(), Heard{"snd/1.mp3"});
}

TEST_F(RevealBoard, AnAnswerStaysWhenTheSoundOnItsFramesHasEnded) {
  show(R"(
kind: reveal board
row: [{button: key, shows: cat, answer: {name: ans, sound: {frame: 8, play: snd/cat.mp3}}}]
)");
  click("key");
  tick(200);
  EXPECT_FALSE(clip("ans").children().empty());
}

// An answer that counts up to its number, or says it in place of a sign, shows it as the voice says
// it, on the frame where the clip stops: it must have popped to its full size all the same.
TEST_F(RevealBoard, WhatAnAnswerShowsLastStandsAtItsFullSize) {
  const std::vector<std::pair<std::string, std::string>> answers{
      {"{layers: [{text: 10, until: 9}, {text: 20, from: 10, until: 19}, {text: 30, from: 20}]}",
       "30"},
      {"{layers: [{sign: listen, until: 19}, {text: twenty, from: 20}]}", "twenty"},
      // One whose clip ends before its pop would.
      {"30", "30"},
  };
  for (const auto& [shows, last] : answers) {
    SCOPED_TRACE(shows);
    const int said_at = shows.starts_with("{layers") ? 20 : 3;
    show("{kind: reveal board, row: [{button: key, shows: " + shows +
         ", answer: {name: ans, cue: {frame: " + std::to_string(said_at) +
         ", play: snd/cat.mp3}}}]}");
    click("key");
    tick(60);
    ASSERT_EQ(clip("ans").frame(), said_at);
    View view;
    view.update(stage);
    int seen = 0;
    for (const View::Sight& sight : view.sights()) {
      const Figure& figure = *sight.clip->symbol().figure;
      if (figure.text != last) continue;
      ++seen;
      EXPECT_NEAR(sight.box.height, figure.box.height, 0.01);
      EXPECT_NEAR(sight.box.width, figure.box.width, 0.01);
    }
    EXPECT_EQ(seen, 1);
  }
}

}  // namespace
}  // namespace tolva::testing
