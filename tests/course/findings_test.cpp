// The play-through itself, on small movies that are each broken in one way.
#include <gmock/gmock.h>

#include "playthrough/playthrough.hpp"
#include "scene/feedback.hpp"
#include "support/symbols.hpp"

namespace tolva::playthrough {
namespace {

using namespace tolva::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Span second_slide{20, 29};
constexpr Span third_slide{30, 39};

constexpr Rect cell(int column, int row = 1) {
  return {100.0 + 150 * column, 120.0 + 80 * row, 100, 60};
}

Action says(const std::string& path) {
  return [=](Clip& clip) { clip.stage().play_sound(path); };
}

Action wires(const std::string& control, const Action& action) {
  return [=](Clip& clip) { clip.on_click(control, "touch", action); };
}

Action starts(const std::string& child) {
  return [=](Clip& clip) { clip.child(child).jump_and_play(2); };
}

Symbol answer(const std::string& text, Rect box) {
  return holding({place(words(text, box), "", {2})}).stop_on(1).stop_on(5);
}

/// A start screen and three slides, of which nothing leads to the third.
Symbol lesson(const std::vector<Symbol>& on_second_slide) {
  Symbol movie =
      holding({place(words("Hello", cell(0)), "", {1, 1}), place(button(cell(1)), "start", {1, 1}),
               place(words("One", cell(0)), "", {10, 19}),
               place(button({860, 480, 50, 50}), "nxt_btn", {10, 29})});
  for (const Symbol& thing : on_second_slide) {
    movie.placements.push_back(place(thing, "", second_slide));
  }
  movie.stop_on(1).on(1, wires("start", jump_to("s1"))).on(10, wires("nxt_btn", jump_to("s2")));
  return movie.label("s1", 10).stop_on(19).label("s2", 20).stop_on(29).label("s3", 30).stop_on(39);
}

/// Two speakers, and the silences between their lines, in seconds from the recording's start.
std::vector<Line> lines_of(std::string_view path) {
  const std::map<std::string, std::vector<Line>, std::less<>> scripts{
      {"asks", {{0, 3.2, "I’m cold. Close the window, please."}, {6.15, 7.6, "Sure, Grandma."}}},
      {"asks slowly",
       {{0, 3.2, "I’m cold. Close the window, please."}, {6.4, 7.6, "Sure, Grandma."}}},
      {"thanks", {{0, 0.8, "Sure, Grandma."}, {1.8, 3.0, "Close the window, please."}}},
      {"answers", {{0, 0.2, "Sure, Grandma."}}},
      {"tasks first",
       {{0, 0.8, "Look and say."},
        {1.25, 4.45, "I’m cold. Close the window, please."},
        {7.65, 8.85, "Sure, Grandma."}}},
  };
  const auto script = scripts.find(path);
  return script == scripts.end() ? std::vector<Line>{} : script->second;
}

/// Every recording but "missing" and those with lines speaks for one second; "goes on" waits a
/// second first.
Report report_of(const Symbol& movie) {
  const auto no_movies = [](const std::string& path) -> std::shared_ptr<const Symbol> {
    throw std::runtime_error("no " + path);
  };
  const auto lengths = [](std::string_view path) {
    if (path == "missing") return std::optional<Speech>();
    if (const auto lines = lines_of(path); !lines.empty()) {
      return std::optional(Speech{lines.front().begins, lines.back().ends});
    }
    return std::optional(path == "goes on" ? Speech{1.0, 2.0} : Speech{0, 1.0});
  };
  const auto captions = [](std::string_view path) {
    if (path == "oops") return std::vector<std::string>{"Oops! Try again."};
    std::vector<std::string> words;
    for (const Line& line : lines_of(path)) words.push_back(line.words);
    return words;
  };
  return play({std::make_shared<Symbol>(movie), no_movies, lengths, captions, lines_of});
}

std::vector<std::string> findings_of(const Symbol& movie) {
  return report_of(movie).findings;
}

TEST(Findings, OfLayout) {
  const Symbol word = words("Two", cell(0));
  Symbol hint = words("Here", cell(0), 12);
  hint.floats = true;
  Symbol cover = shape(cell(0));
  cover.figure->covers = true;

  const std::pair<std::vector<Symbol>, std::vector<std::string>> cases[] = {
      {{word}, {}},
      {{word, hint}, {}},
      {{word, cover, words("Lid", cell(0))}, {}},
      {{words("Heading", {40, 56, 400, 48})}, {"s2: is bare"}},
      {{words("One", cell(0))}, {"s2: looks the same as s1"}},
      {{words("Two", cell(0), 20)}, {R"(s2: text is too small: "Two" has size 20)"}},
      {{word, words("Off", cell(6))}, {R"(s2: "Off" lies outside the stage)"}},
      {{word, words("On", cell(0).moved({50, 0}))}, {R"(s2: "Two" collides with "On")"}},
      {{word, words("Low", {800, 470, 99, 40})}, {R"(s2: control nxt_btn collides with "Low")"}},
      {{holding({place(button(cell(0)), "b_1"), place(button(cell(1)), "b_2")})}, {}},
      {{holding({place(button(cell(0)), "b_1"), place(button(cell(1).moved({0, 20})), "b_2")})},
       {"s2: control b_1 and control b_2 stand in one row at different heights"}},
      // A key among the words of a sentence goes where they take it.
      {{holding({place(button(cell(0)), "b_1"), place(button(cell(1).moved({0, 20})), "b_2"),
                 place(words("the net.", cell(2).moved({-40, 20})))})},
       {}},
  };
  for (const auto& [things, findings] : cases) EXPECT_EQ(findings_of(lesson(things)), findings);
}

TEST(Findings, ASlideIsSeenAsTheWayForwardsShowsIt) {
  // The next arrow leads from s1 to s4 in three touches; the second tab on s1 leads to s5, and its
  // back arrow to s4 in two. The tab stays chosen on the way back, so a pupil who goes forwards
  // sees another s4, and that is the one to show and to judge.
  const Rect next_arrow{860, 480, 50, 50};
  Symbol movie = holding({place(button(cell(1)), "start", {1, 1}),
                          place(button({400, 4, 68, 36}), "button_2", {10, 59}),
                          place(button({800, 480, 50, 50}), "pre_btn", {50, 59})});
  movie.stop_on(1).on(1, wires("start", jump_to("s1"))).on(10, wires("button_2", jump_to("s5")));
  movie.on(50, wires("pre_btn", jump_to("s4")));
  for (int slide = 1; slide <= 5; ++slide) {
    const int first = 10 * slide;
    const std::string number = std::to_string(slide);
    movie.placements.push_back(place(words("Slide " + number, cell(0)), "", {first, first + 9}));
    movie.label("s" + number, first).stop_on(first + 9);
    if (slide > 3) continue;
    movie.placements.push_back(place(button(next_arrow), "nxt_btn", {first, first + 9}));
    movie.on(first, wires("nxt_btn", jump_to("s" + std::to_string(slide + 1))));
  }

  const Report report = report_of(movie);
  const Route& way_in = report.visits.at(4).left_alone.back().route;
  ASSERT_EQ(way_in.size(), 5);
  EXPECT_TRUE(next_arrow.contains(way_in.back().stroke.front()));
}

TEST(Findings, ASlideThatCannotBeReachedMattersIfItHoldsAnythingOrSpeaks) {
  const Symbol movie = lesson({words("Two", cell(0))});
  EXPECT_THAT(findings_of(movie), IsEmpty()) << "a spare slide with nothing on it";
  Symbol with_heading = movie;
  with_heading.placements.push_back(place(words("Count in tens.", cell(0)), "", third_slide));
  EXPECT_THAT(findings_of(with_heading), ElementsAre("s3: cannot be reached"));
  EXPECT_THAT(findings_of(Symbol(movie).on(31, says("cue"))), ElementsAre("s3: cannot be reached"));
  Symbol with_clip = movie;
  with_clip.placements.push_back(place(answer("Three", cell(0)), "ans", third_slide));
  EXPECT_THAT(findings_of(with_clip), ElementsAre("s3: cannot be reached"));
}

TEST(Findings, NarrationMayBeCutByATouchButNotByItsOwnSlide) {
  const Action silence = [](Clip& clip) { clip.stage().silence(); };
  Symbol movie = lesson({words("Two", cell(0))}).on(10, says("first")).on(20, silence);
  EXPECT_THAT(findings_of(movie.on(21, says("second"))), IsEmpty());
  EXPECT_THAT(findings_of(movie.on(28, silence)), ElementsAre("s2: cuts second short by 0.7 s"));
}

TEST(Findings, ASlideLeftAloneSpeaksOneRecordingAtATime) {
  // The slide says its task, and a clip of its own says the next recording so many frames later.
  const auto then = [](int frames, const std::string& recording) {
    Symbol model = holding({}, 60).on(frames, says(recording)).stop_on(60);
    return lesson({words("Two", cell(0)), model}).on(21, says("task"));
  };
  EXPECT_THAT(findings_of(then(4, "model")),
              ElementsAre("s2: model begins 0.9 s before task has ended"));
  EXPECT_THAT(findings_of(then(36, "model")), IsEmpty());
  // A recording that begins with a silence goes on from where the other ends.
  EXPECT_THAT(findings_of(then(4, "goes on")), IsEmpty());
}

TEST(Findings, ASlideThatAsksToSayAfterTheVoiceLeavesTimeForIt) {
  // The slide shows its task, a note if it has one, and both lines; its cue plays at once, and
  // `after` more is said so many frames later, or the slide goes on by itself then.
  struct Case {
    std::string task;
    std::string cue;
    std::vector<std::string> findings;
    std::optional<std::pair<int, Action>> after = {};
    std::string note = "";
  };
  const std::string asked = R"(s2: asks leaves 3.0 s to say "I’m cold. Close the window, please.")"
                            " after the voice, which needs 3.2 s";
  const std::string quick = R"(s2: answers leaves 0.0 s to say "Sure, Grandma." after the voice,)"
                            " which needs 1.5 s";
  const Case cases[] = {
      {"Listen and say.", "asks", {asked}},
      {"Listen and say. Grandma is cold.", "asks", {asked}},
      {"Say each line after the voice.", "asks", {asked}},
      {"Listen and say.", "asks slowly", {}},
      // The voice may say the slide's tasks before its models.
      {"Look and say.", "tasks first", {}, {}, "Listen and say."},
      // Even one word takes a class longer to say than the voice needed.
      {"Listen and repeat.",
       "thanks",
       {R"(s2: thanks leaves 1.0 s to say "Sure, Grandma." after the voice, which needs 1.5 s)"}},
      // Only Grandma's answer, the last line, is to be said again.
      {"What does Grandma say? Then say it after her.", "thanks", {}},
      {"What does Grandma say? Then say it after her.",
       "answers",
       {quick},
       std::pair(8, [](Clip& clip) { clip.root().jump_and_play("s3"); })},
      // Only what a touch plays is to be said again.
      {"Touch a line, listen and say it.", "asks", {}},
      // Nobody is asked to say the lines after the voice.
      {"Listen.", "asks", {}},
      {"Look and say.", "asks", {}},
      {"Say them first. Then the words come.", "asks", {}},
      {"Listen and say the rhyme.", "asks", {}},
      {"Count along with the voice. Listen and say.", "asks", {}},
      // The last line has the time that the slide gives it, until more is said or it goes on.
      {"Listen and say.", "answers", {}},
      {"Listen and say.", "answers", {quick}, std::pair(8, says("answers"))},
      {"Listen and say.",
       "answers",
       {quick},
       std::pair(8, [](Clip& clip) { clip.root().jump_and_play("s3"); })},
      {"Listen and say.", "answers", {}, std::pair(60, says("answers"))},
  };
  for (const auto& [task, cue, findings, after, note] : cases) {
    Symbol clip = holding({}, 80);
    if (after) clip.on(after->first, after->second);
    clip.stop_on(80);
    Symbol movie = lesson({words(task, {40, 56, 600, 48}),
                           words("I’m cold. Close the window, please.", cell(0, 2)),
                           words("Sure, Grandma.", cell(0, 3)), clip});
    if (!note.empty())
      movie.placements.push_back(place(words(note, {40, 470, 600, 40}), "", second_slide));
    EXPECT_EQ(findings_of(movie.on(21, says(cue))), findings) << task << ", " << cue;
  }
}

TEST(Findings, OfStatementsAndLoadsThatFail) {
  Symbol board = holding({place(button(cell(0)), "b")}).on(1, wires("b", jump_to("end")));
  board.on(1, says("missing")).on(1, [](Clip& clip) { clip.stage().load(clip, "game"); });
  EXPECT_THAT(findings_of(lesson({board})),
              ElementsAre("s2: fails: cannot play missing", "s2: fails: no game",
                          "s2: fails: a clip has no label end"));
}

TEST(Findings, AControlThatCannotBeTouchedLeavesItsAnswerUnplayed) {
  Symbol lid{.role = Symbol::Role::button, .figure = Figure{cell(0)}};
  Symbol board = holding({place(button(cell(0)), "b"), place(answer("Yes", cell(1)), "ans")});
  board.on(1, wires("b", starts("ans")));
  EXPECT_THAT(findings_of(lesson({board})), IsEmpty());
  EXPECT_THAT(findings_of(lesson({board, lid})),
              ElementsAre("s2: ans is never started", "s2: b cannot be touched"));
}

TEST(Findings, AQuizIsPlayedDownEveryBranchAsFarAsItGoes) {
  Symbol quiz = holding({place(words("Done", cell(0)), "", {3, 3})}).stop_on(3);
  for (const int question : {1, 2}) {
    const Span frame{question, question};
    quiz.placements.push_back(place(button(cell(0)), "right", frame));
    quiz.placements.push_back(place(button(cell(1)), "wrong", frame));
    quiz.placements.push_back(place(answer("No", cell(2)), "sad", frame));
    quiz.stop_on(question).on(question, wires("wrong", starts("sad")));
  }
  quiz.on(1, wires("right", &Clip::next_frame));
  EXPECT_THAT(findings_of(lesson({quiz})), ElementsAre(R"(s2: the slide never shows "Done")"));
  quiz.on(2, wires("right", &Clip::next_frame));
  EXPECT_THAT(findings_of(lesson({quiz})), IsEmpty());
}

TEST(Findings, AnItemIsDraggedToEachTarget) {
  Symbol board = holding({place(shape(cell(1)), "hit_1"), place(shape(cell(2)), "hit_2"),
                          place(shape(cell(0)), "drag_1"), place(answer("No", cell(1)), "ans_1"),
                          place(answer("Yes", cell(2)), "ans_2")});
  board.on(1, [](Clip& clip) {
    Clip& item = clip.child("drag_1");
    clip.wire(item, Gesture::press, "take", [](Clip&, Clip& it) { it.stage().start_drag(it); });
    clip.wire(item, Gesture::release, "drop", [](Clip& self, Clip& it) {
      for (const std::string n : {"1", "2"}) {
        if (it.box().overlaps(self.child("hit_" + n).box())) self.child("ans_" + n).play();
      }
      it.hide();
    });
  });
  EXPECT_THAT(findings_of(lesson({board})), IsEmpty());
}

TEST(Findings, AnItemIsAlsoDroppedWhereNoTargetLies) {
  Symbol board =
      holding({place(shape(cell(1)), "hit_1"), place(shape(cell(0)), "drag_1"),
               place(answer("Yes", cell(1)), "ans_1"), place(answer("No", cell(2)), "sad")});
  board.on(1, [](Clip& clip) {
    Clip& item = clip.child("drag_1");
    clip.wire(item, Gesture::press, "take", [](Clip&, Clip& it) { it.stage().start_drag(it); });
    clip.wire(item, Gesture::release, "drop", [](Clip& self, Clip& it) {
      const bool is_on_target = it.box().overlaps(self.child("hit_1").box());
      self.child(is_on_target ? "ans_1" : "sad").play();
      it.hide();
    });
  });
  EXPECT_THAT(findings_of(lesson({board})), IsEmpty());
}

/// "Try again." for a moment, as a wrong answer is met.
Symbol flash(const std::string& text, Rect box) {
  Symbol symbol = holding({place(words(text, box), "", {2, 5})}, 6);
  return symbol.stop_on(1);
}

// An item snaps onto its target, and "Well done!" stays, or words of the board's own. Let go
// anywhere else, it goes home, unless the board keeps what is in place once it is finished. A
// spare word, which belongs nowhere, goes home with "Try again." until then; after that, quietly.
TEST(Findings, AFinishedDragBoardKeepsWhatIsInPlace) {
  struct Case {
    bool keeps;
    bool spare_is_quiet;
    std::string praise;
    std::vector<std::string> findings;
  };
  const std::string loud_spare =
      "s2: answers a drag as wrong once its exercise is finished: after drag_2 to hit_1, drag_2 "
      "to an empty place";
  const std::vector<Case> cases{
      {false,
       true,
       "Yes! A cat.",
       {"s2: drag_1 can be taken out of its place once its exercise is finished"}},
      {true, true, "Yes! A cat.", {}},
      {true, true, "Well done!", {}},
      {true, false, "Yes! A cat.", {loud_spare}},
      {true, false, "Well done!", {loud_spare}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.praise);
    Symbol board =
        holding({place(shape(cell(2)), "hit_1"), place(shape(cell(0)), "drag_1"),
                 place(shape(cell(1, 3)), "drag_2"), place(answer(each.praise, cell(3)), "praise"),
                 place(flash("Try again.", cell(4)), "sad")});
    board.on(1, [each](Clip& clip) {
      const auto is_finished = [](Clip& self) { return self.child("praise").frame() != 1; };
      for (const std::string name : {"drag_1", "drag_2"}) {
        clip.wire(clip.child(name), Gesture::press, "take", [=](Clip& self, Clip& it) {
          if (!each.keeps || it.name() != "drag_1" || !is_finished(self)) {
            it.stage().start_drag(it);
          }
        });
        clip.wire(clip.child(name), Gesture::release, "drop", [=](Clip& self, Clip& it) {
          const Rect target = self.child("hit_1").box();
          if (it.name() == "drag_1" && it.box().overlaps(target)) {
            it.move_to(it.position() + target.centre() - it.box().centre());
            self.child("praise").play();
            return;
          }
          it.move_to(it.placement().position);
          if (it.name() != "drag_2") return;
          // After the finish the wrong mark may be withheld, and the sound heard all the same.
          if (!is_finished(self)) {
            self.child("sad").jump_and_play(2);
          } else if (!each.spare_is_quiet) {
            self.stage().play_sound(scene::wrong_sound);
          }
        });
      }
    });
    EXPECT_EQ(findings_of(lesson({board})), each.findings);
  }
}

struct Finished {
  bool is_finished = false;
};

TEST(Findings, AFinishedExerciseMeetsNoTouchWithAWrongMark) {
  struct Choice {
    bool right_ends_it;   ///< After it, a wrong key shows nothing.
    bool praise_stays;    ///< Or else it flashes, beside a key that only says something.
    bool buzzes = false;  ///< After it, a wrong key makes the wrong sound all the same.
    bool scolds = false;  ///< Or says "Oops! Try again.".
  };
  const auto board_of = [](Choice choice) {
    const Symbol praise =
        choice.praise_stays ? answer("Well done!", cell(2)) : flash("Well done!", cell(2));
    Symbol board = holding({place(button(cell(0)), "right"), place(button(cell(1)), "wrong"),
                            place(praise, "praise"), place(flash("Try again.", cell(3)), "sad")});
    if (!choice.praise_stays) {
      board.placements.push_back(place(button(cell(4)), "listen"));
      board.on(1, wires("listen", says("question")));
    }
    board.on(1, wires("wrong", [=](Clip& clip) {
               if (!clip.memory<Finished>().is_finished) {
                 starts("sad")(clip);
               } else if (choice.buzzes) {
                 clip.stage().play_sound(scene::wrong_sound);
               } else if (choice.scolds) {
                 clip.stage().play_sound("oops");
               }
             }));
    return board.on(1, wires("right", [=](Clip& clip) {
                      starts("praise")(clip);
                      clip.memory<Finished>().is_finished = choice.right_ends_it;
                    }));
  };
  const std::string finding = "s2: shows a wrong mark once its exercise is finished: after wrong";
  for (const bool praise_stays : {true, false}) {
    EXPECT_THAT(findings_of(lesson({board_of({true, praise_stays})})), IsEmpty());
    EXPECT_THAT(findings_of(lesson({board_of({false, praise_stays})})), ElementsAre(finding));
    EXPECT_THAT(findings_of(lesson({board_of({true, praise_stays, true})})), ElementsAre(finding));
    EXPECT_THAT(findings_of(lesson({board_of({true, praise_stays, false, true})})),
                ElementsAre(finding));
  }

  // Praise for the first of two questions does not finish the exercise.
  Symbol quiz = holding({place(answer("Well done!", cell(2)), "praise", {1, 2}),
                         place(flash("Try again.", cell(3)), "sad", {1, 2})},
                        2);
  for (const int question : {1, 2}) {
    const std::string n = std::to_string(question);
    quiz.placements.push_back(place(button(cell(0)), "right_" + n, {question, question}));
    quiz.placements.push_back(place(button(cell(1)), "wrong_" + n, {question, question}));
    quiz.stop_on(question).on(question, wires("wrong_" + n, starts("sad")));
  }
  quiz.on(1, wires("right_1", [](Clip& clip) {
            starts("praise")(clip);
            clip.next_frame();
          }));
  quiz.on(2, wires("right_2", [](Clip& clip) { clip.child("wrong_2").hide(); }));
  EXPECT_THAT(findings_of(lesson({quiz})), IsEmpty());
}

// A solved card keeps its answer: its other key plays frames of their own, which show the same
// praise again. That leads nowhere new, so the card is finished, and a key that still buzzes is
// found.
TEST(Findings, AKeyThatShowsTheSameAnswerAgainLeadsNowhere) {
  const auto card_of = [](bool buzzes) {
    const auto praise = [](Span frames) { return place(words("Well done!", cell(2)), "", frames); };
    Symbol card = holding({place(button(cell(0)), "right"), place(button(cell(1)), "other"),
                           place(button(cell(3)), "wrong"), praise({2, 2}), praise({3, 3}),
                           place(flash("Try again.", cell(4)), "sad")},
                          3);
    card.stop_on(1).stop_on(2).stop_on(3);
    card.on(1, wires("right", [](Clip& clip) {
              clip.jump_and_stop(2);
              clip.memory<Finished>().is_finished = true;
            }));
    card.on(1, wires("other", [](Clip& clip) {
              if (clip.memory<Finished>().is_finished) clip.jump_and_stop(3);
            }));
    return card.on(1, wires("wrong", [=](Clip& clip) {
                     if (!clip.memory<Finished>().is_finished) {
                       starts("sad")(clip);
                     } else if (buzzes) {
                       clip.stage().play_sound(scene::wrong_sound);
                     }
                   }));
  };
  EXPECT_THAT(findings_of(lesson({card_of(false)})), IsEmpty());
  EXPECT_THAT(findings_of(lesson({card_of(true)})),
              ElementsAre("s2: shows a wrong mark once its exercise is finished: after wrong"));
}

// A key clears the board halfway, sending home what was in place. The pupil puts that back and
// plays on to the finish, where the spare word is still met with the wrong sound: on a board
// whose items stay where they are put, and on one where they go and "Well done!" comes.
TEST(Findings, ABoardClearedHalfwayIsPlayedToItsFinish) {
  struct InPlace {
    std::set<std::string> items;
  };
  const std::string spare = "drag_3 to hit_1, drag_3 to hit_2";
  struct Case {
    bool stays;
    std::vector<std::string> findings;
  };
  const std::vector<Case> cases{
      {true,
       {"s2: answers a drag as wrong once its exercise is finished: after " + spare +
        ", drag_3 to an empty place"}},
      {false,
       {"s2: answers a drag as wrong once its exercise is finished: after " + spare +
            ", drag_3 to an empty place",
        "s2: shows a wrong mark once its exercise is finished: after " + spare}},
  };
  for (const Case& each : cases) {
    const bool stays = each.stays;
    SCOPED_TRACE(stays ? "stays" : "goes");
    Symbol board = holding({place(shape(cell(1)), "hit_1"), place(shape(cell(2)), "hit_2"),
                            place(shape(cell(0)), "drag_1"), place(shape(cell(0, 2)), "drag_2"),
                            place(shape(cell(1, 3)), "drag_3"), place(button(cell(3)), "clear"),
                            place(flash("Try again.", cell(4)), "sad")});
    if (!stays) board.placements.push_back(place(answer("Well done!", cell(4, 2)), "praise"));
    board.on(1, [stays](Clip& clip) {
      const auto is_finished = [](Clip& self) { return self.memory<InPlace>().items.size() == 2; };
      const auto send_home = [](Clip& self, Clip& item) {
        item.move_to(item.placement().position);
        item.show();
        self.memory<InPlace>().items.erase(item.name());
      };
      for (const std::string name : {"drag_1", "drag_2", "drag_3"}) {
        clip.wire(clip.child(name), Gesture::press, "take", [=](Clip& self, Clip& it) {
          if (!is_finished(self) || it.name() == "drag_3") it.stage().start_drag(it);
        });
        clip.wire(clip.child(name), Gesture::release, "drop", [=](Clip& self, Clip& it) {
          const Rect box = self.child(it.name() == "drag_1" ? "hit_1" : "hit_2").box();
          if (it.name() != "drag_3" && it.box().overlaps(box)) {
            it.move_to(it.position() + box.centre() - it.box().centre());
            if (!stays) it.hide();
            self.memory<InPlace>().items.insert(it.name());
            if (!stays && is_finished(self)) self.child("praise").play();
            return;
          }
          if (is_finished(self)) {
            self.stage().play_sound(scene::wrong_sound);
          } else {
            self.child("sad").jump_and_play(2);
          }
          send_home(self, it);
        });
      }
      clip.on_click("clear", "touch", [=](Clip& self) {
        for (const std::string name : {"drag_1", "drag_2"}) send_home(self, self.child(name));
        if (!stays) self.child("praise").jump_and_stop(1);
      });
    });
    EXPECT_EQ(findings_of(lesson({board})), each.findings);
  }
}

}  // namespace
}  // namespace tolva::playthrough
