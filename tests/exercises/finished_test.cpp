// What every exercise shows once its last right answer has been given.
#include <set>

#include "scene/cards.hpp"
#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"

using ::testing::Contains;
using ::testing::Not;

namespace tolva::testing {
namespace {

/// Whether anything in the clip would be painted.
bool shows_anything(const Clip& clip) {
  if (!clip.visible()) return false;
  if (clip.symbol().figure) return true;
  return std::ranges::any_of(clip.children(),
                             [](const auto& child) { return shows_anything(*child); });
}

/// Whether these words are painted anywhere on the stage.
bool on_show(const Clip& clip, std::string_view words) {
  if (!clip.visible()) return false;
  if (clip.symbol().figure && clip.symbol().figure->text == words) return true;
  return std::ranges::any_of(clip.children(),
                             [&](const auto& child) { return on_show(*child, words); });
}

/// A nameless clip of one frame, such as one that shows a mark by the state of the exercise.
bool is_own_clip(const Clip& clip) {
  return clip.name().empty() && clip.symbol().role == Symbol::Role::clip &&
         clip.symbol().length == 1;
}

class Finished : public MovieTest {
 protected:
  struct Case {
    std::string kind;
    std::string yaml;
    std::function<void()> wrong;
    std::function<void()> right;  ///< The last right answer.
    std::string feedback;         ///< The clip that a wrong answer starts.
  };

  bool on_show(std::string_view words) { return testing::on_show(stage.top(), words); }
  /// The clip that says "Try again.", whether a file names it or the exercise makes its own.
  Clip& wrong_feedback(std::string_view name) {
    if (!name.empty()) return clip(name);
    for (Clip* each : family_of(stage.top())) {
      const auto& sounds = each->symbol().sounds;
      if (each->name().empty() && !sounds.empty() && sounds[0].path == "snd/effect_wrong.mp3") {
        return *each;
      }
    }
    throw std::runtime_error("no clip says Try again.");
  }

  void touch(std::string_view name) {
    click(name);
    tick();
  }
  void drop_nowhere(std::string_view item) {
    drag(item, clip(item).box().centre() + Point{0, -120});
    tick();
  }
  /// On a target, where it does not belong: let go anywhere else, it is no answer.
  void drop_wrong(std::string_view item) {
    drag(item, "hit_1");
    tick();
  }
  /// The crosses that stand on the stage: discs with no words, small on a key, and larger on a
  /// drag board, where they are the only mark of a wrong drop.
  int crosses() { return crosses_in(stage.top()); }
  static int crosses_in(const Clip& clip) {
    if (!clip.visible()) return 0;
    const auto& figure = clip.symbol().figure;
    const bool is_disc = figure && figure->text.empty() && figure->picture.empty() &&
                         figure->box.width == figure->box.height;
    int count = is_disc && (figure->box.width == 32 || figure->box.width >= 48) ? 1 : 0;
    for (const auto& child : clip.children()) count += crosses_in(*child);
    return count;
  }
};

TEST_F(Finished, AWrongAnswerAfterTheLastRightOneShowsNoMarkAndMakesNoWrongSound) {
  const std::vector<Case> cases{
      {"choice",
       "{kind: right/wrong choice, right: b, row: [{button: a, text: dog}, {button: b, text: "
       "cat}]}",
       [&] { touch("a"); }, [&] { touch("b"); }, "sad"},
      {"counting picker",
       "{kind: counting picker, row: [{button: a, answer: mango, text: mango}, {button: x, text: "
       "pen},"
       " {button: y, text: ball}]}",
       [&] { touch(find("x")->visible() ? "x" : "y"); }, [&] { touch("a"); }, "sad"},
      {"true/false card", "{kind: true/false card, length: 9, is: true, text: A cat can run.}",
       [&] { touch("button_2"); }, [&] { touch("button_1"); }, "sad_1"},
      {"true/false quiz",
       "{kind: true/false quiz, statements: [{is: true, says: snd/s1.mp3, text: Cats run., ends: "
       "90}, {is: true, says: snd/s2.mp3, text: Dogs run., ends: 90}]}",
       [&] { touch("button_3"); }, [&] { touch("button_2"); }, "sad"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.kind);
    show(each.yaml);
    each.wrong();
    tick();
    EXPECT_TRUE(on_show("Try again."));
    EXPECT_THAT(bound(), Contains("snd/effect_wrong.mp3"));

    // The mark still standing goes with the right answer.
    each.right();
    EXPECT_FALSE(on_show("Try again."));

    tick(40);
    bound();
    each.wrong();
    tick();
    // Its clip plays as it always did, but says nothing of a wrong answer.
    EXPECT_TRUE(wrong_feedback(each.feedback).playing());
    EXPECT_THAT(bound(), Not(Contains("snd/effect_wrong.mp3")));
    EXPECT_FALSE(on_show("Try again."));
    for (Clip* other : family_of(stage.top())) {
      if (other->name() == "mark" && other->holder()->name() == "a") {
        EXPECT_FALSE(shows_anything(*other)) << "the cross on the wrong key";
      }
    }
  }
}

// A verdict after an answer stands long enough to be read from the back of a room, then goes.
TEST_F(Finished, AVerdictStandsLongEnoughToBeReadFromTheBackOfTheRoom) {
  const std::string choice =
      "{kind: right/wrong choice, right: b, row: [{button: a, text: dog}, {button: b, text: cat}]}";
  const std::vector<Case> cases{
      {"wrong choice", choice, [&] { touch("a"); }, {}, "Try again."},
      {"right choice", choice, [&] { touch("b"); }, {}, "Well done!"},
      {"counting picker",
       "{kind: counting picker, row: [{button: a, answer: mango, text: mango}, {button: x, text: "
       "pen}, {button: y, text: ball}]}",
       [&] { touch(find("x")->visible() ? "x" : "y"); },
       {},
       "Try again."},
      {"true/false quiz",
       "{kind: true/false quiz, statements: [{is: true, says: snd/s1.mp3, text: Cats run., ends: "
       "90}, {is: true, says: snd/s2.mp3, text: Dogs run., ends: 90}]}",
       [&] { touch("button_3"); },
       {},
       "Try again."},
  };
  const auto marks_on_a = [&] {
    int marks = 0;
    for (Clip* other : family_of(stage.top())) {
      if (other->name() == "mark" && other->holder()->name() == "a") {
        marks += shows_anything(*other) ? 1 : 0;
      }
    }
    return marks;
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.kind);
    show(each.yaml);
    each.wrong();
    tick(60);
    EXPECT_TRUE(on_show(each.feedback));
    if (each.kind == "wrong choice") {
      EXPECT_EQ(marks_on_a(), 1) << "the cross on the key";
    }
    tick(20);
    EXPECT_FALSE(on_show(each.feedback));
  }
}

// Praise that still stands for the question before gives way to the verdict on the next, so that
// the two never stand one over the other in the footer.
TEST_F(Finished, AVerdictInTheFooterTakesThePlaceOfOneStillStanding) {
  show(R"(
kind: staged quiz
questions:
  - {frame: 1, right: a, advance: sa1, row: [{button: a, text: 1}, {button: b, text: 2}]}
  - {frame: 9, right: d, advance: sa2, row: [{button: c, text: 3}, {button: d, text: 4}]}
end: 15
)");
  touch("a");
  tick(4);
  ASSERT_TRUE(on_show("Well done!"));
  tick(16);
  EXPECT_FALSE(on_show("Well done!")) << "the praise goes as the next question comes";
  touch("c");
  EXPECT_TRUE(on_show("Try again."));
  EXPECT_FALSE(on_show("Well done!"));
}

TEST_F(Finished, ThePraiseOfAPickerStaysAndASolvedCardStaysGreen) {
  show(
      "{kind: counting picker, row: [{button: a, answer: mango, text: mango}, {button: x, text: "
      "pen}, {button: y, text: ball}]}");
  touch("x");
  EXPECT_FALSE(on_show("pen")) << "a wrong pick leaves its gap while the task is open";
  touch("a");
  tick(60);
  EXPECT_TRUE(on_show("Well done!"));
  // A key left over is plain, as the picked one is: it asks for no more picks. Painted are the
  // card that x left, and y's key, a plain plate over the card that it would leave.
  EXPECT_EQ(paint_with<PlainPlates>().count, 3);
  // It still goes when it is touched, but its picture stays.
  touch("y");
  EXPECT_FALSE(clip("y").visible());
  EXPECT_TRUE(on_show("ball"));
  EXPECT_TRUE(on_show("Well done!"));

  const Clip& card = show("{kind: true/false card, length: 9, is: false, text: A cat can fly.}");
  touch("button_2");
  touch("button_1");
  EXPECT_EQ(card.frame(), 3);
  const auto kept = std::ranges::count_if(card.children(), [](const auto& child) {
    return is_own_clip(*child) && shows_anything(*child);
  });
  EXPECT_EQ(kept, 3) << "the green card, the tick on False and the praise";
}

// The other key still plays its frames, but the card stays green, ticked and praised.
TEST_F(Finished, ASolvedCardTouchedOnItsOtherKeyKeepsItsPraiseAndItsRightAnswer) {
  struct Card {
    std::string yaml;
    std::string right;
    std::string wrong;
  };
  const std::vector<Card> cards{
      // Its wrong answer plays on to the last frame.
      {"{kind: true/false card, length: 9, is: true, text: A cat can run.}", "button_1",
       "button_2"},
      // Its wrong answer holds its first frame.
      {"{kind: true/false card, length: 9, is: false, text: A cat can fly.}", "button_2",
       "button_1"},
  };
  for (const Card& each : cards) {
    SCOPED_TRACE(each.yaml);
    const Clip& card = show(each.yaml);
    touch(each.right);
    tick(80);
    for (int again = 0; again < 2; ++again) {
      touch(each.wrong);
      for (int frame = 0; frame < 12; ++frame) {
        EXPECT_TRUE(on_show("Well done!")) << card.frame();
        EXPECT_FALSE(on_show("Try again.")) << card.frame();
        const auto kept = std::ranges::count_if(card.children(), [](const auto& child) {
          return is_own_clip(*child) && shows_anything(*child);
        });
        EXPECT_EQ(kept, 3) << "the green card, the tick and the praise, on frame " << card.frame();
        tick();
      }
    }
    touch(each.right);
    EXPECT_EQ(card.frame(), 2);
    EXPECT_TRUE(on_show("Well done!"));
  }
}

TEST_F(Finished, ABoardMadeAfreshByItsReplayIsOpenAgain) {
  show(R"(
kind: drag board
wiring: 3
replay: {button: again, to: 1}
column: [{target: hit_1, text: pet}, {row: [{item: a, to: hit_1, text: cat}, {item: b, text: sun}]}]
)");
  tick(3);
  drag("a", "hit_1");
  tick(30);
  drop_wrong("b");
  EXPECT_EQ(crosses(), 0) << "the board is finished";
  tick(30);
  click("again");
  tick(3);
  drop_wrong("b");
  EXPECT_EQ(crosses(), 1);
}

// Its task comes back with it, which the praise had put away.
TEST_F(Finished, ABoardMadeAfreshByItsReplayGivesItsTaskBack) {
  constexpr std::string_view task = "Drag the word to its box.";
  show(R"(
kind: clip
layers:
  - {note: Drag the word to its box., done: none}
  - kind: drag board
    wiring: 3
    replay: {button: again, to: 1}
    column: [{target: hit_1, text: pet}, {row: [{item: a, to: hit_1, text: cat}, {item: b, text: sun}]}]
)");
  tick(3);
  EXPECT_TRUE(on_show(task));
  drag("a", "hit_1");
  tick(120);
  EXPECT_FALSE(on_show(task)) << "the board is finished";
  click("again");
  tick(3);
  EXPECT_TRUE(on_show(task));
}

// A word that belongs nowhere is a wrong answer only while the board is open. After that it can
// still be picked up, but wherever it is let go it goes back home, with no sound, shake or cross.
TEST_F(Finished, ASpareWordOnAFinishedBoardIsAPlainPlateThatStaysHome) {
  const std::vector<std::pair<std::string, std::string>> boards{
      {"finished by its last drop",
       "column: [{target: hit_1, text: pet}, {row: [{item: a, to: hit_1, text: cat}, "
       "{item: b, text: sun}]}]"},
      {"ending on words of its own",
       "labels: {yes: 2}\nstop: [1, 3]\nrow:\n  - card: [{target: hit_1}, {text: Yes!, from: "
       "2}]\n  - {item: a, to: hit_1, text: cat, then: jump to yes}\n  - {item: b, text: sun}"},
  };
  for (const auto& [what, board] : boards) {
    SCOPED_TRACE(what);
    show("kind: drag board\nhit: snap\n" + board + "\n");
    tick(3);
    const Rect home = clip("b").box();
    drop_wrong("b");
    ASSERT_EQ(crosses(), 1);
    tick(40);
    const int plates = paint_with<PlainPlates>().count;
    drag("a", "hit_1");
    tick(30);
    // Left over, it looks as a key that nothing can wake, and nothing picks it up.
    EXPECT_EQ(paint_with<PlainPlates>().count, plates + 1);
    const Rect placed = clip("a").box();
    for (const Point to : {clip("hit_1").box().centre(), Point{480, 120}}) {
      drag("b", to);
      tick();
      EXPECT_EQ(clip("b").box(), home);
      EXPECT_EQ(clip("b").frame(), 1) << "it shakes its head";
      EXPECT_EQ(crosses(), 0);
      EXPECT_EQ(clip("a").box(), placed);
    }
  }
}

// A board that goes on to words of its own, once all is in place, needs no "Well done!" as well;
// but the right sound goes with its ending, once.
TEST_F(Finished, ABoardWithAnEndingOfItsOwnDoesNotPraiseTwice) {
  show(R"(
kind: drag board
labels: {yes: 2}
stop: [1, 3]
row:
  - card: [{target: hit_1}, {text: Yes! A cat., from: 2}]
  - {item: a, to: hit_1, text: cat, then: jump to yes}
)");
  tick(3);
  drag("a", "hit_1");
  tick(30);
  EXPECT_TRUE(on_show("Yes! A cat."));
  EXPECT_FALSE(on_show("Well done!"));
  EXPECT_EQ(heard(), Heard{"snd/effect_right.mp3"});
}

TEST_F(Finished, TryAgainNeverComesBesideThePraiseOfItsOwnQuestion) {
  struct Question {
    std::string what;
    std::string yaml;
    std::function<void()> answer;  ///< Gives the right answer, and goes on to the next touch.
    std::function<void()> wrong;
    bool answered;  ///< Whether the praise that shows then is for the question touched.
  };
  const std::vector<Question> cases{
      // Its start key stays, and the praise stands in the gap.
      {"a choice that its start key asked",
       R"(
kind: right/wrong choice
start_key: {button: go, frame: 3, to: a1, stays: yes}
wiring: 8
right: {button: b, starts: correct}
column:
  - sentence: [A, {name: correct, kind: feedback, verdict: right, text: cat, before: {gap: ""}}, mews.]
  - row: [{button: a, text: dog, starts: sad, from: 6}, {button: b, text: cat, from: 6}]
)",
       [&] {
         touch("b");
         tick(20);
       },
       [&] { touch("a"); }, true},
  };
  for (const Question& each : cases) {
    SCOPED_TRACE(each.what);
    show(each.yaml);
    tick(5);
    if (find("go") != nullptr) {
      click("go");
      tick(10);
      // Before the right answer, a wrong one is told so.
      touch("a");
      EXPECT_TRUE(on_show("Try again."));
      tick(40);
    }
    each.answer();
    ASSERT_TRUE(on_show("Well done!"));
    each.wrong();
    EXPECT_TRUE(clip("sad").playing());
    EXPECT_EQ(on_show("Try again."), !each.answered);
    // Praise that stays stands on; a flash of it gives way to the verdict on the next question.
    EXPECT_EQ(on_show("Well done!"), each.answered);
    if (each.answered) {
      int crosses = 0;
      for (Clip* other : family_of(stage.top())) {
        if (other->name() == "mark" && other->holder()->name() == "a") {
          crosses += shows_anything(*other) ? 1 : 0;
        }
      }
      EXPECT_EQ(crosses, 0) << "the cross on the wrong key";
    }
  }
}

// Asked again by its start key after the right answer, the question is there for the next pupil:
// its gap is empty, the praise has gone, the note of the task is back and a wrong touch is wrong.
TEST_F(Finished, AQuestionAskedAgainAfterItsRightAnswerIsOpenOnceMore) {
  show(R"(
kind: right/wrong choice
start_key: {button: go, frame: 3, to: a1, stays: yes}
wiring: 8
right: {button: b, starts: correct}
hint: tell
column:
  - sentence: [A, {name: correct, kind: feedback, verdict: right, text: cat, before: {gap: ""}}, mews.]
  - row: [{button: a, text: dog, starts: sad, from: 6}, {button: b, text: cat, from: 6}]
)");
  tick(5);
  click("go");
  tick(10);
  touch("b");
  tick(20);
  ASSERT_TRUE(on_show("Well done!"));
  ASSERT_FALSE(on_show("Touch the right answer."));
  click("go");
  tick(10);
  EXPECT_FALSE(on_show("Well done!"));
  EXPECT_EQ(clip("correct").frame(), 1);
  tick(10);
  EXPECT_TRUE(on_show("Touch the right answer."));
  touch("a");
  EXPECT_TRUE(on_show("Try again."));
  tick(40);
  touch("b");
  tick(20);
  EXPECT_TRUE(on_show("Well done!"));
}

TEST_F(Finished, AFooterNoteGivesWayWhileFeedbackShowsWhereItStands) {
  constexpr std::string_view words = "Do activity A in your textbook.";
  const std::vector<Case> cases{
      {"choice",
       "{kind: right/wrong choice, right: b, row: [{button: a, text: dog}, {button: b, text: "
       "cat}]}",
       [&] { touch("a"); }, [&] { touch("b"); }, "sad"},
      {"drag board",
       "{kind: drag board, column: [{target: hit_1, right: happy, text: 1}, {row: [{item: a, to: "
       "hit_1, text: "
       "one}, {item: b, to: hit_1, wrong: sad, text: two}]}]}",
       [&] {
         drag("b", "hit_1");
         tick();
       },
       [&] {
         drag("a", "hit_1");
         tick();
       },
       ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.kind);
    show("{kind: clip, layers: [{note: " + std::string(words) + "}, " + each.yaml + "]}");
    tick();
    EXPECT_TRUE(on_show(words));
    each.wrong();
    EXPECT_TRUE(on_show("Try again."));
    EXPECT_FALSE(on_show(words));
    tick(80);
    EXPECT_FALSE(on_show("Try again."));
    EXPECT_TRUE(on_show(words));
    each.right();
    EXPECT_TRUE(on_show("Well done!"));
    EXPECT_FALSE(on_show(words));
    // Praise that flashes gives the note back when it goes; a wrong touch after it shows nothing,
    // so the note does not give way to it.
    tick(80);
    EXPECT_NE(on_show(words), on_show("Well done!"));
    each.wrong();
    EXPECT_NE(on_show(words), on_show("Well done!"));
  }
}

// The note that gives the task goes once the exercise is finished, and does not come back after
// the praise; what its `done:` gives comes in its place, even where praise stays in the footer.
TEST_F(Finished, ANoteOfTheTaskMakesWayForWhatComesOnceItIsDone) {
  constexpr std::string_view task = "Touch each word to check.";
  constexpr std::string_view way_on = "Now touch More to go on.";
  struct Done {
    std::string kind;
    std::string yaml;
    std::string done;  ///< What the note's `done:` says.
    std::function<void()> right;
  };
  const std::vector<Done> cases{
      {"choice that flashes its praise, to nothing",
       "{kind: right/wrong choice, right: b, row: [{button: a, text: dog}, {button: b, text: "
       "cat}]}",
       "none", [&] { touch("b"); }},
      {"choice, to words that lead on",
       "{kind: right/wrong choice, right: b, row: [{button: a, text: dog}, {button: b, text: "
       "cat}]}",
       std::string(way_on), [&] { touch("b"); }},
      {"listening quiz, whose praise stays",
       "{kind: listening quiz, rounds: [{shows: 1, among: [1, 2, 3, 4, 5, 6], says: "
       "snd/1.mp3}]}",
       std::string(way_on),
       [&] {
         touch("snd_1");
         touch("button_2");
         tick(30);
       }},
  };
  for (const Done& each : cases) {
    SCOPED_TRACE(each.kind);
    show("{kind: clip, layers: [{note: " + std::string(task) + ", done: " + each.done + "}, " +
         each.yaml + "]}");
    tick();
    EXPECT_TRUE(on_show(task));
    EXPECT_FALSE(on_show(way_on));
    each.right();
    EXPECT_TRUE(on_show("Well done!"));
    EXPECT_FALSE(on_show(task));
    EXPECT_FALSE(on_show(way_on)) << "while the praise is read";
    tick(80);
    EXPECT_FALSE(on_show(task)) << "the task is done";
    EXPECT_FALSE(on_show("Well done!") && on_show(way_on)) << "one over the other";
    EXPECT_EQ(on_show(way_on), each.done != "none");
  }
}

// Keys that each show an answer have nothing to praise, but once every key in view has shown its
// answer the task is done; a chain or a game is done with its last step.
TEST_F(Finished, ATaskOfKeysThatEachShowAnAnswerIsDoneOnceEveryOneHasShownIt) {
  constexpr std::string_view task = "Touch each ? to check.";
  constexpr std::string_view way_on = "Now touch More to go on.";
  struct Keys {
    std::string kind;
    std::string yaml;
    std::function<void()> all_but_one;  ///< Which leave the task to do.
    std::function<void()> last;
  };
  const std::vector<Keys> cases{
      {"reveal board",
       "{kind: reveal board, row: [{button: a, answer: ans_a, shows: 2}, "
       "{button: b, answer: ans_b, shows: 4}, {button: c, answer: ans_c, shows: 6}]}",
       [&] {
         touch("a");
         touch("a");
         touch("c");
       },
       [&] { touch("b"); }},
      {"keys that hide themselves",
       "{kind: reveal board, hides_itself: yes, row: [{button: a, answer: ans_a, shows: 2}, "
       "{button: b, answer: ans_b, shows: 4}]}",
       [&] { touch("a"); }, [&] { touch("b"); }},
      {"two boards side by side, each with its key",
       "{row: [{kind: reveal board, button: a, answer: ans_a, shows: 2}, "
       "{kind: reveal board, button: b, answer: ans_b, shows: 4}]}",
       [&] { touch("a"); }, [&] { touch("b"); }},
      {"picture reveal board",
       "{kind: picture reveal board, row: [{button: a, shows: ant, says: snd/a.mp3}, "
       "{button: b, shows: bee, says: snd/b.mp3}]}",
       [&] {
         touch("a");
         touch("a");
       },
       [&] { touch("b"); }},
      {"chained reveal board",
       "{kind: chained reveal board, row: [{round: 1, shows: 1}, {round: 2, shows: 2}]}",
       [&] {
         touch("btn_23");
         tick(20);
       },
       [&] { touch("btn_24"); }},
      {"before-after card",
       "{kind: before-after card, numbers: [{number: 25, before: snd/24.mp3, after: "
       "snd/26.mp3}]}",
       [&] { touch("button_11"); }, [&] { touch("button_10"); }},
      {"step chain",
       "{kind: step chain, ends: 10, row: [{round: 1, shows: 12}, {round: 2, shows: 13}]}",
       [&] {
         touch("button_1");
         tick(20);
       },
       [&] {
         touch("button_2");
         tick(20);
       }},
      {"number game",
       "{kind: number game, grid: [{round: 1, shows: 1, says: snd/1.mp3}, "
       "{round: 2, shows: 2, says: snd/2.mp3}]}",
       [&] {
         touch("btn_1");
         tick(40);
       },
       [&] {
         touch("btn_2");
         tick(40);
       }},
  };
  for (const Keys& each : cases) {
    SCOPED_TRACE(each.kind);
    show("{kind: clip, layers: [{note: \"" + std::string(task) +
         "\", done: " + std::string(way_on) + "}, " + each.yaml + "]}");
    tick();
    ASSERT_TRUE(on_show(task));
    each.all_but_one();
    tick(80);
    EXPECT_TRUE(on_show(task)) << "a key is left";
    EXPECT_FALSE(on_show(way_on));
    each.last();
    tick(80);
    EXPECT_FALSE(on_show(task));
    EXPECT_TRUE(on_show(way_on));
  }
}

// A card shows its verdict, and a chain or a game its praise, on frames of its own rather than in a
// clip that it starts; the note gives way to them all the same.
TEST_F(Finished, AFooterNoteGivesWayToFeedbackThatAKindShowsOnItsFrames) {
  constexpr std::string_view words = "Do activity A in your textbook.";
  struct Placed {
    std::string kind;
    std::string yaml;
    std::function<void()> right;  ///< The last right answer.
    bool goes_back;               ///< Whether the exercise can be sent back to its start.
  };
  const std::vector<Placed> cases{
      {"true/false card", "{kind: true/false card, length: 9, is: true, text: A cat can run.}",
       [&] { touch("button_1"); }, false},
      {"step chain", "{kind: step chain, ends: 10, row: [{round: 1, shows: 12, says: snd/12.mp3}]}",
       [&] {
         touch("button_1");
         tick(20);
       },
       true},
      {"number game", "{kind: number game, grid: [{round: 1, shows: 1, says: snd/1.mp3}]}",
       [&] {
         touch("btn_1");
         tick(40);
       },
       true},
  };
  for (const Placed& each : cases) {
    SCOPED_TRACE(each.kind);
    show("{kind: clip, layers: [{note: " + std::string(words) + "}, {name: it, " +
         each.yaml.substr(1) + "]}");
    tick();
    EXPECT_TRUE(on_show(words));
    if (each.kind == "true/false card") {
      touch("button_2");
      EXPECT_TRUE(on_show("Try again."));
      EXPECT_FALSE(on_show(words));
    }
    each.right();
    EXPECT_TRUE(on_show("Well done!"));
    EXPECT_FALSE(on_show(words));
    if (each.kind == "true/false card") {
      // A wrong touch after the right one shows no "Try again.", and the praise stays.
      touch("button_2");
      EXPECT_FALSE(on_show("Try again."));
      EXPECT_TRUE(on_show("Well done!"));
      EXPECT_FALSE(on_show(words));
    }
    if (each.goes_back) {
      clip("it").jump_and_stop(1);
      tick();
      EXPECT_FALSE(on_show("Well done!"));
      EXPECT_TRUE(on_show(words));
    }
  }
}

// A step chain says in the footer what each round is about; the slide's note, such as where to
// write, gives way to it and to the praise, and stands whenever the chain says nothing there.
TEST_F(Finished, ASlidesNoteGivesWayToTheNotesOfAStepChainsRoundsAndToItsPraise) {
  constexpr std::string_view slide = "Write it in your exercise book first.";
  const std::vector<std::string> chains{
      // Each answer is its own timer, and the key hides itself.
      "{kind: step chain, timer: none, hides_itself: yes, button: btn_1, label: play_1, row: ["
      "{round: 1, frame: 1, shows: 41, ends: 30, meanwhile: {note: Write 41.}}, "
      "{round: 2, frame: 4, shows: 48, ends: 30, meanwhile: {note: Write 48.}}]}",
      // A timer of its own sends the chain on; the second round is a worked example.
      "{kind: step chain, wiring: 2, then_hold: yes, ends: 30, row: ["
      "{round: 1, shows: 12, meanwhile: {note: Write 12.}}, "
      "{round: 2, shows: 13, by_itself: yes, meanwhile: {note: Write 13.}}, "
      "{round: 3, shows: 14}]}",
  };
  for (const std::string& chain : chains) {
    SCOPED_TRACE(chain);
    Clip& holder =
        show("{kind: clip, layers: [{note: " + std::string(slide) + "}, " + chain + "]}");
    tick(3);
    EXPECT_TRUE(on_show(slide));
    const std::string first = find("btn_1") != nullptr ? "btn_1" : "button_1";
    touch(first);
    tick(3);
    const std::string round_note =
        chain.find("Write 41.") != std::string::npos ? "Write 41." : "Write 12.";
    EXPECT_TRUE(on_show(round_note));
    EXPECT_FALSE(on_show(slide)) << "the round's note stands alone";
    // Until every step is taken, and the praise is all that the footer shows.
    std::set<std::string> touched{first};
    for (int ticks = 0; ticks < 400 && !on_show("Well done!"); ++ticks) {
      for (const char* key : {"btn_2", "button_2", "button_3"}) {
        if (Clip* next = find(key);
            next != nullptr && next->visible() && touched.insert(key).second) {
          touch(key);
        }
      }
      tick();
      if (!on_show("Write 41.") && !on_show("Write 48.") && !on_show("Write 12.") &&
          !on_show("Write 13.") && !on_show("Well done!")) {
        EXPECT_TRUE(on_show(slide)) << "the footer is free again at frame " << holder.frame();
      }
    }
    EXPECT_TRUE(on_show("Well done!"));
    EXPECT_FALSE(on_show(slide));
    tick(100);
    EXPECT_TRUE(on_show("Well done!"));
    EXPECT_FALSE(on_show(slide));
  }
}

// The cross stands for as long as a "Try again." would, or until the item is taken up again.
TEST_F(Finished, AWrongDropShakesWithACrossThatStaysAWhileAndATouchIsNoDrop) {
  show(R"(
kind: drag board
column: [{target: hit_1, text: pet}, {row: [{item: a, to: hit_1, text: cat}, {item: b, text: sun}]}]
)");
  const Rect home = clip("b").box();
  // The cross stands beside the item, on the corner of its home: a disc with no words.
  drag("b", home.centre() + Point{6, 4});
  tick();
  EXPECT_EQ(clip("b").box(), home);
  EXPECT_EQ(crosses(), 0);
  EXPECT_FALSE(on_show("Try again."));

  drop_wrong("b");
  EXPECT_EQ(clip("b").box(), home);
  EXPECT_GT(clip("b").frame(), 1);
  EXPECT_EQ(crosses(), 1);
  EXPECT_FALSE(on_show("Try again.")) << "the board has no words of its own";
  tick(20);
  EXPECT_EQ(clip("b").frame(), 1);
  EXPECT_EQ(crosses(), 1);
  tick(60);
  EXPECT_EQ(crosses(), 0);

  drop_wrong("b");
  ASSERT_EQ(crosses(), 1);
  stage.press(home.centre());
  EXPECT_EQ(crosses(), 0);
  stage.release(home.centre());
}

}  // namespace
}  // namespace tolva::testing
