#include <functional>

#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using DragBoard = MovieTest;

constexpr Point nowhere{900, 20};

TEST_F(DragBoard, AnItemFollowsThePointerAndCountsOnlyOnItsOwnTarget) {
  show(R"(
kind: drag board
when_done: say snd/2.mp3
column:
  - cards: [{target: hit_1, text: 1}, {target: hit_2, text: 2}]
  - row: [{item: a, to: hit_2, answer: [ans_2, tick_2], text: two}, {item: b, to: hit_1, text: one}]
)");
  const Rect home = clip("a").box();
  stage.press(home.origin() + Point{3, 3});
  stage.move({103, 53});
  EXPECT_EQ(clip("a").box().origin(), (Point{100, 50}));
  EXPECT_EQ(clip("a").holder()->children().back().get(), &clip("a"));
  stage.release({103, 53});
  drag("a", "hit_1");
  EXPECT_EQ(clip("a").box(), home);

  drag("a", clip("hit_2").box().origin() + Point{1 - home.width / 2, 1 - home.height / 2});
  EXPECT_FALSE(clip("a").visible());
  EXPECT_EQ(clip("ans_2").frame(), 1);
  tick();
  EXPECT_EQ(clip("ans_2").frame(), 2);
  EXPECT_EQ(clip("tick_2").frame(), 2);
  EXPECT_EQ(heard(), Heard{"snd/effect_right.mp3"}) << "a right drop is heard";
  drag("b", "hit_1");
  EXPECT_EQ(heard(), (Heard{"snd/effect_right.mp3", "snd/2.mp3"}))
      << "the last drop, then its ending";
}

/// Whether these words are painted anywhere in `clip`.
bool shows(const Clip& clip, std::string_view words) {
  if (!clip.visible()) return false;
  if (clip.symbol().figure && clip.symbol().figure->text == words) return true;
  return std::ranges::any_of(clip.children(),
                             [&](const auto& child) { return shows(*child, words); });
}

// A board whose file names no feedback answers for itself: a wrong drop's cross is heard, and so
// is a right drop; once all is in place it says "Well done!" with the right sound, whether its
// items are hidden in their answers or snap into place, and that stays as long as the board is
// finished. It never says "Try again.": the cross says that.
TEST_F(DragBoard, ABoardThatNamesNoFeedbackSoundsAWrongDropAndPraisesItsFinish) {
  for (const char* hit : {"answer: ans_2", "hit: snap"}) {
    SCOPED_TRACE(hit);
    show(std::string(R"(
kind: drag board
column:
  - cards: [{target: hit_1, text: pet}, {target: hit_2, text: toy}]
  - row: [{item: a, to: hit_1, text: cat}, {item: b, to: hit_2, text: kite, )") +
         hit + "}]\n");
    const Rect home = clip("b").box();
    drag("b", "hit_1");
    tick();
    EXPECT_EQ(clip("b").box(), home);
    EXPECT_GT(clip("b").frame(), 1) << "it shakes its head";
    EXPECT_FALSE(shows(stage.top(), "Try again."));
    EXPECT_EQ(bound(), Heard{"snd/effect_wrong.mp3"});
    drag("b", "hit_2");
    tick(2);
    EXPECT_FALSE(shows(stage.top(), "Well done!")) << "before the last drop";
    EXPECT_EQ(bound(), Heard{});
    EXPECT_EQ(heard(), Heard{"snd/effect_right.mp3"}) << "but the drop is heard";
    drag("a", "hit_1");
    tick(40);
    if (find("ans_2") != nullptr) {
      EXPECT_GT(clip("ans_2").frame(), 1);
    }
    EXPECT_TRUE(shows(stage.top(), "Well done!"));
    EXPECT_EQ(heard(), Heard{});
    EXPECT_EQ(bound(), Heard{"snd/effect_right.mp3"});
    tick(240);
    EXPECT_TRUE(shows(stage.top(), "Well done!")) << "ten seconds on";
    EXPECT_EQ(bound(), Heard{});
  }
}

// Where the file names a feedback clip, that clip alone answers: the board adds no praise or sound
// of its own beside it, and the answers and a step to the next turn are silent.
TEST_F(DragBoard, WhereTheFileNamesFeedbackOnlyItsClipsAnswer) {
  const auto praise_in_view = [&] {
    int count = 0;
    std::function<void(const Clip&)> count_in = [&](const Clip& clip) {
      if (!clip.visible()) return;
      if (clip.symbol().figure && clip.symbol().figure->text == "Well done!") ++count;
      for (const auto& child : clip.children()) count_in(*child);
    };
    count_in(stage.top());
    return count;
  };
  show(R"(
kind: drag board
row:
  - {target: hit_1, text: first}
  - {item: b, to: hit_1, text: 59, wrong: sad}
  - {item: a, to: hit_1, text: 53, right: happy}
  - {target: hit_2, text: second}
  - {item: c, to: hit_2, text: 54, right: happy}
)");
  drag("b", "hit_1");
  tick();
  EXPECT_EQ(bound(), Heard{"snd/effect_wrong.mp3"}) << "its sad clip's, once";
  for (const char* item : {"a", "c"}) {
    SCOPED_TRACE(item);
    drag(item, item == std::string("a") ? "hit_1" : "hit_2");
    tick(2);
    EXPECT_EQ(heard(), Heard{});
    EXPECT_EQ(bound(), Heard{"snd/effect_right.mp3"}) << "its happy clip's, once";
    EXPECT_EQ(praise_in_view(), 1);
  }
}

// Until the board is finished, an item in its place may be taken out again; after that it stays
// there, with the praise, until a replay clears the board.
TEST_F(DragBoard, AnItemInItsPlaceStaysLiveUntilTheBoardIsFinished) {
  for (const char* hit : {"snap", "stay"}) {
    SCOPED_TRACE(hit);
    show(std::string("hit: ") + hit + R"(
kind: drag board
wiring: 3
replay: {button: again, to: 1}
column:
  - row: [{target: hit_1, text: pet}, {target: hit_2, text: toy}]
  - row: [{item: a, to: hit_1, text: cat}, {item: b, to: hit_2, text: kite}]
)");
    tick(2);
    const Rect home = clip("a").box();
    const auto put = [&](const char* item, const char* target) {
      drag(item, target);
      EXPECT_TRUE(clip(item).box().overlaps(clip(target).box()));
      return clip(item).box();
    };
    put("a", "hit_1");
    drag("a", nowhere);
    EXPECT_EQ(clip("a").box(), home);
    const Rect placed = put("a", "hit_1");
    put("b", "hit_2");
    for (const Point to : {nowhere, clip("hit_2").box().centre(), home.centre()}) {
      drag("a", to);
      tick(30);
      EXPECT_EQ(clip("a").box(), placed);
    }
    EXPECT_TRUE(shows(stage.top(), "Well done!"));
    click("again");
    tick(2);
    EXPECT_EQ(clip("a").box(), home);
    EXPECT_FALSE(shows(stage.top(), "Well done!")) << "the board is to be done again";
    put("a", "hit_1");
    drag("a", nowhere);
    EXPECT_EQ(clip("a").box(), home);
  }
}

TEST_F(DragBoard, ItemsMayStandOnTheWiringFrameAloneSoThatAReplayMakesThemAnew) {
  for (const bool only_on_wiring : {false, true}) {
    show(std::string(only_on_wiring ? "items_on_wiring_frame: yes\n" : "") + R"(
kind: drag board
wiring: 3
replay: {button: again, to: 1}
column: [{target: hit_1, text: pet}, {item: a, to: hit_1, home: back_a, text: cat}]
)");
    EXPECT_EQ(find("a") != nullptr, !only_on_wiring);
    EXPECT_EQ(find("back_a") != nullptr, !only_on_wiring);
    tick(2);
    ASSERT_NE(find("a"), nullptr);
    EXPECT_FALSE(clip("a").wires().empty());
  }
}

TEST_F(DragBoard, FullSlotsArePassedOver) {
  show(R"(
kind: drag board
slot: yes
to: [hit_1, hit_2]
column:
  - row: [{target: hit_1, answer: ans_1}, {target: hit_2, answer: ans_2}]
  - row: [{item: a, text: egg}, {item: b, home: back_b, text: egg}]
)");
  const Point between = (clip("hit_1").box() | clip("hit_2").box()).centre();
  drag("a", between);
  EXPECT_EQ(clip("hit_1").frame(), 2);
  EXPECT_EQ(clip("hit_2").frame(), 1);
  drag("b", "hit_1");
  EXPECT_TRUE(clip("b").visible());
  EXPECT_EQ(clip("b").position(), clip("back_b").position());
  drag("b", between);
  EXPECT_EQ(clip("hit_2").frame(), 2);
}

TEST_F(DragBoard, EveryDropIsAnsweredEvenWhileTheLastAnswerStillPlays) {
  show(R"(
kind: drag board
miss: stay
column:
  - target: hit_1
    wrong: sad
    answer: {name: ans, stop: 25, on: {2: [show parent.a, place parent.a at -3 77]}}
  - {item: a, to: hit_1, origin: [-3, 77], text: six}
)");
  const Rect home = clip("a").box();
  for (const int pause : {0, 5, 30, 50}) {
    tick(pause);
    drag("a", "hit_1");
    EXPECT_FALSE(clip("a").visible());
    tick();
    EXPECT_TRUE(clip("a").visible());
    EXPECT_EQ(clip("a").box(), home);
    EXPECT_EQ(clip("sad").frame(), 2);
  }
  drag("a", nowhere);
  EXPECT_NEAR(clip("a").box().centre().x, nowhere.x, 0.01);
  drag("a", Point{-200, 300});
  EXPECT_EQ(clip("a").box(), home);
}

/// The boxes of what `clip` paints that is so, as they stand on the stage.
std::vector<Rect> painted(const Clip& clip, const std::function<bool(const Figure&)>& is_so) {
  std::vector<Rect> boxes;
  if (!clip.visible()) return boxes;
  if (clip.symbol().figure && is_so(*clip.symbol().figure)) boxes.push_back(clip.box());
  for (const auto& child : clip.children())
    std::ranges::copy(painted(*child, is_so), std::back_inserter(boxes));
  return boxes;
}

/// The cross of a wrong drop, which is seen from the back of the room.
bool is_cross(const Figure& figure) {
  return figure.text.empty() && figure.box.width == figure.box.height && figure.box.width >= 48;
}

TEST_F(DragBoard, AMissedItemsCrossIsLargeAndStandsAstrideItsSideBeyondItsWords) {
  show(R"(
kind: drag board
hit: snap
row:
  - column: [{target: near, text: close}, {target: far, text: not close}]
  - column: [{item: b, to: near, text: near}, {item: a, to: far, text: far from}, {item: c, text: fa}]
)");
  const Rect home = clip("a").box();
  drag("a", "near");
  tick(3);
  const auto words = painted(clip("a"), [](const Figure& figure) { return !figure.text.empty(); });
  const auto cross = painted(*clip("a").holder(), is_cross);
  // A red ring around the item tells it too, and covers nothing of it.
  const auto ring = painted(*clip("a").holder(), [&](const Figure& figure) {
    return figure.text.empty() && figure.box.contains(home) &&
           home.inset(-10).contains(figure.box) && figure.box.width > home.width + 4;
  });
  EXPECT_EQ(clip("a").box(), home);
  ASSERT_FALSE(words.empty());
  ASSERT_EQ(cross.size(), 1U);
  EXPECT_EQ(ring.size(), 1U);
  // It stands on the item's right side, beyond the end of its words, and reaches over neither
  // item of the column above and below it.
  const Rect mark = cross[0];
  for (const Rect& word : words) EXPECT_GT(mark.x, word.right()) << "over the words";
  EXPECT_GT(mark.right(), home.right());
  EXPECT_GT((mark & home).width, 0);
  EXPECT_NEAR(mark.centre().y, home.centre().y, 0.01);
  for (const char* neighbour : {"b", "c"}) {
    EXPECT_TRUE((mark & clip(neighbour).box()).empty()) << "over " << neighbour;
  }
  // While the cross still stands, the item is set in the middle of its target all the same.
  drag("a", clip("far").box().origin());
  EXPECT_NEAR(clip("a").box().centre().x, clip("far").box().centre().x, 0.01);
}

// Beside it on the right, as in a row, the cross would cover the next item's first letter and be
// taken for its mark: it stands where it covers no other item, over its own item's margin.
TEST_F(DragBoard, AMissedItemsCrossInARowCoversNoOtherItem) {
  show(R"(
kind: drag board
hit: snap
column:
  - row: [{target: near, text: close}, {target: far, text: not close}]
  - row: [{item: b, to: near, text: near}, {item: a, to: far, text: far}, {item: c, text: fa}]
)");
  const Rect home = clip("a").box();
  drag("a", "near");
  tick(3);
  const auto cross = painted(*clip("a").holder(), is_cross);
  ASSERT_EQ(cross.size(), 1U);
  const Rect mark = cross[0];
  const Rect over = mark & home;
  EXPECT_FALSE(over.empty());
  EXPECT_LE(std::min(over.width, over.height), 12.01) << "it reaches into the item's margin only";
  for (const char* other : {"b", "c"}) {
    EXPECT_TRUE((mark & clip(other).box()).empty()) << "over " << other;
  }
}

// In a grid, each place for the cross covers a neighbour of the item; but once one of them has
// gone to its box, the cross takes the room that it left, and covers none of the others.
TEST_F(DragBoard, AMissedItemsCrossTakesTheRoomThatANeighbourLeft) {
  show(R"(
kind: drag board
column:
  - row: [{target: near, text: close}, {target: far, text: not close}]
  - columns: 3
    grid:
      - {item: p, to: far, text: far off}
      - {item: q, to: far, text: faraway}
      - {item: r, to: far, text: remote}
      - {item: b, to: near, text: nearby}
      - {item: a, to: far, text: far}
      - {item: c, to: far, text: distant}
)");
  const Rect left_of_a = clip("b").box();
  drag("b", "near");
  drag("a", "near");
  tick(3);
  const auto cross = painted(*clip("a").holder(), is_cross);
  ASSERT_EQ(cross.size(), 1U);
  for (const char* other : {"p", "q", "r", "c"}) {
    EXPECT_TRUE((cross[0] & clip(other).box()).empty()) << "over " << other;
  }
  EXPECT_FALSE((cross[0] & left_of_a).empty()) << "where the word before it stood";
}

// The answers home in a bin stand far enough apart that the tick on the corner of each lies on
// its own answer only, not on the next one along or on the one above.
TEST_F(DragBoard, TicksInABinLieOnTheirOwnAnswersOnly) {
  show(R"(
kind: drag board
column:
  - row: [{target: food, across: 2, text: Food}]
  - row:
      - {item: a, to: food, answer: ans_1, text: milk}
      - {item: b, to: food, answer: ans_2, text: rice}
      - {item: c, to: food, answer: ans_3, text: bread}
      - {item: d, to: food, answer: ans_4, text: honey}
)");
  for (const char* item : {"a", "b", "c", "d"}) drag(item, "food");
  tick(30);
  const Rect bin = clip("food").box().inset(-20);
  const auto ticks = painted(*clip("food").holder(), [&](const Figure& figure) {
    return figure.text.empty() && figure.box.width == figure.box.height && figure.box.width >= 28 &&
           figure.box.width <= 36 && bin.contains(figure.box);
  });
  ASSERT_EQ(ticks.size(), 4U);
  for (const Rect& mark : ticks) {
    int under = 0;
    for (const char* answer : {"ans_1", "ans_2", "ans_3", "ans_4"}) {
      under += (mark & clip(answer).box()).empty() ? 0 : 1;
    }
    EXPECT_EQ(under, 1) << "the tick at " << mark.x << ", " << mark.y;
  }
}

// Only a target answers a drop. The right word let go short of its box, on the bare board, only
// goes back home: no shake or cross tells the class that it is wrong. Let go on a box where it
// does not belong, a word is answered as wrong.
TEST_F(DragBoard, AWordLetGoOnNoTargetOnlyGoesHome) {
  show(R"(
kind: drag board
column:
  - cards: [{target: hit_1, text: pet}, {target: hit_2, text: toy}]
  - row: [{item: a, to: hit_1, text: cat}, {item: b, to: hit_2, text: kite}]
)");
  const auto is_mark = [](const Figure& figure) {
    return figure.text == "Try again." || is_cross(figure);
  };
  const Rect home = clip("a").box();
  const Rect box = clip("hit_1").box();
  const Point short_of_it{box.centre().x, box.bottom() + home.height / 2 + 2};
  for (const Point to : {short_of_it, nowhere}) {
    drag("a", to);
    tick();
    EXPECT_EQ(clip("a").box(), home);
    EXPECT_EQ(clip("a").frame(), 1) << "it shakes its head";
    EXPECT_THAT(painted(stage.top(), is_mark), ::testing::IsEmpty());
  }
  drag("b", "hit_1");
  tick();
  EXPECT_GT(clip("b").frame(), 1);
  EXPECT_EQ(painted(stage.top(), is_mark).size(), 1) << "the cross";
}

// A lone number is set large on a key, but not in a sentence: once home in a gap it takes the
// sentence's size, and leaves the words and the full stop beside it in view.
TEST_F(DragBoard, AnItemHomeInTheGapOfASentenceKeepsWithinTheGap) {
  show(R"(
kind: drag board
hit: snap
column:
  - {sentence: [6 tens and 4 ones make, {target: hit_1}, .]}
  - {sentence: [4 tens and 6 ones make, {target: hit_2}, .]}
  - row: [{item: a, to: hit_2, text: 46}, {item: b, to: hit_1, text: 64}]
)");
  drag("a", "hit_2");
  drag("b", "hit_1");
  tick(30);
  const Clip& board = *clip("b").holder();
  const Rect target = clip("hit_1").box();
  const Rect item = clip("b").box();
  EXPECT_GE(item.x, target.x - 0.5);
  EXPECT_LE(item.right(), target.right() + 0.5);
  EXPECT_LE(item.height, target.height + 0.5);
  // What stands in its sentence, and what on the item.
  std::vector<std::pair<Rect, double>> words;
  double number_type = 0;
  const std::function<void(const Clip&, bool)> gather = [&](const Clip& each, bool on_item) {
    if (!each.visible()) return;
    on_item = on_item || &each == &clip("b") || &each == &clip("a");
    if (const auto& figure = each.symbol().figure; figure && !figure->text.empty()) {
      const Rect box = each.box();
      const bool on_its_line = box.centre().y > target.y && box.centre().y < target.bottom();
      if (!on_item && on_its_line) words.emplace_back(box, figure->type_size);
      if (on_item && figure->text == "64") number_type = figure->type_size;
    }
    for (const auto& child : each.children()) gather(*child, on_item);
  };
  gather(board, false);
  ASSERT_FALSE(words.empty());
  for (const auto& [box, type] : words) {
    EXPECT_FALSE(box.overlaps(item)) << "the item covers words beside it";
    EXPECT_NEAR(number_type, type, 0.01) << "not at the sentence's size";
  }
}

// A zoomed picture keeps its size once it is home in its box, and the box its room for it.
TEST_F(DragBoard, APictureHomeInItsBoxIsAsLargeAsItWasToDrag) {
  show(R"(
kind: drag board
across: 2
column:
  - row:
      - {item: a, to: hit_1, answer: ans_1, picture: fish, zoom: 1.8}
      - {item: b, to: hit_1, answer: ans_2, picture: pig, zoom: 1.8}
      - {item: c, to: hit_2, answer: ans_3, picture: seal, zoom: 1.8}
  - row: [{target: hit_1}, {target: hit_2}]
)");
  const Clip& board = *clip("a").holder();
  const auto picture = [&](const std::string& name) {
    const std::vector<Rect> seen =
        painted(board, [&](const Figure& figure) { return figure.picture == name; });
    return seen.empty() ? Rect{} : seen.back();
  };
  const Rect dragged = picture("fish");
  ASSERT_GT(dragged.width, 0);
  drag("a", "hit_1");
  drag("c", "hit_2");
  tick(30);
  ASSERT_FALSE(clip("a").visible());
  const Rect home = picture("fish");
  EXPECT_NEAR(home.width, dragged.width, 0.5);
  EXPECT_TRUE(clip("hit_1").box().contains(home));
  EXPECT_NEAR(picture("seal").width, dragged.width, 0.5);
}

// Six targets with their pictures above their boxes leave little height for pictures; beside
// their boxes, they are larger, and each stands nearer its own box than any other.
TEST_F(DragBoard, PicturesBesideTheirBoxesAreLargerAndCloseToTheirOwn) {
  const auto board = [](const std::string& beside) {
    std::string yaml =
        "kind: drag board\nhit: snap\n" + beside + "column:\n  - columns: 3\n    grid:\n";
    for (const char* picture : {"fish", "pig", "seal", "cat", "dog", "cow"}) {
      yaml += std::string("      - {target: hit_") + picture + ", picture: " + picture + "}\n";
    }
    yaml += "  - row:\n";
    for (const char* word : {"fish", "pig", "seal", "cat", "dog", "cow"}) {
      yaml += std::string("      - {item: ") + word + "_word, to: hit_" + word + ", text: " + word +
              "}\n";
    }
    return yaml;
  };
  const auto picture = [&](const std::string& name) {
    const std::vector<Rect> seen = painted(
        *clip("hit_fish").holder(), [&](const Figure& figure) { return figure.picture == name; });
    return seen.empty() ? Rect{} : seen.back();
  };
  show(board(""));
  const Rect above = picture("fish");
  EXPECT_LE(above.bottom(), clip("hit_fish").box().y);
  show(board("beside: yes\n"));
  const Rect beside = picture("fish");
  EXPECT_GT(beside.height, above.height * 1.2);
  for (const char* name : {"fish", "pig", "seal", "cat", "dog", "cow"}) {
    const Rect seen = picture(name);
    const Rect own = clip(std::string("hit_") + name).box();
    EXPECT_NEAR(seen.centre().y, own.centre().y, 0.5) << name;
    EXPECT_LE(seen.right(), own.x) << name;
    for (const char* other : {"fish", "pig", "seal", "cat", "dog", "cow"}) {
      const Rect box = clip(std::string("hit_") + other).box();
      if (other == std::string(name) || std::abs(box.centre().y - own.centre().y) > 1) continue;
      EXPECT_LT(own.x - seen.right(), std::abs(seen.x - box.right())) << name << " " << other;
    }
  }
}

TEST_F(DragBoard, NothingCanBeDraggedUntilTheWorkedExampleHasEnded) {
  show(R"(
kind: drag board
wiring: 2
example: {name: demo, hand_off: {frame: 70, to: 2}}
column: [{target: hit_1}, {item: a, to: hit_1, text: one}]
)");
  tick(68);
  drag("a", "hit_1");
  EXPECT_TRUE(clip("a").visible());
  tick();
  EXPECT_EQ(find("demo"), nullptr);
  drag("a", "hit_1");
  EXPECT_FALSE(clip("a").visible());
}

// After a worked example, which carries the first item home, the hand points at the next one:
// not at the word that the class has just seen go in.
TEST_F(DragBoard, AfterAWorkedExampleTheHandPointsAtTheNextItem) {
  show(R"(
kind: drag board
wiring: 2
example: {name: demo, hand_off: {frame: 70, to: 2}}
column:
  - row: [{target: hit_1, text: "8"}, {target: hit_2, text: "6"}]
  - row: [{item: a, to: hit_1, text: eight}, {item: b, to: hit_2, text: six}]
)");
  tick(80);
  ASSERT_NE(find("hand"), nullptr);
  const Rect hand = clip("hand").box();
  EXPECT_FALSE((hand & clip("b").box()).empty());
  EXPECT_TRUE((hand & clip("a").box()).empty());
}

TEST_F(DragBoard, AMisspeltTargetOrACrowdOfItemsIsAProblem) {
  EXPECT_THROW(read("{kind: drag board, row: [{target: hit_1}, {item: a, to: hit_2}]}"), Problem);
  std::string crowd;
  for (int i = 0; i < 61; ++i) crowd += "{item: item_" + std::to_string(i) + ", text: a}, ";
  EXPECT_THROW(read("{kind: drag board, grid: [" + crowd + "]}"), Problem);
}

}  // namespace
}  // namespace tolva::testing
