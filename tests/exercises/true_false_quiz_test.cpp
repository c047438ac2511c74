#include <map>
#include <optional>

#include "timeline/view.hpp"

#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

/// Three statements: false, true, false. The first answer hands its stage on at frame 30, and
/// the stage hands the quiz on at frame 6, so the next statement comes 33 ticks after the touch.
class TrueFalseQuiz : public MovieTest {
 protected:
  Clip& open(const std::string& switches = "", const std::string& correction = "") {
    return show(R"(
kind: true/false quiz
)" + switches + R"(
statements:
  - is: false
    says: snd/s1.mp3
    text: The cat gets up early.
    corrects: {says: snd/c1.mp3, text: The cat gets up late.)" +
                correction + R"(}
    class: stage_1
    answer: {class: answer_1, ends: 30}
    ends: 6
  - {is: true, says: snd/s2.mp3, text: The cat is lazy., answer: {ends: 25}, ends: 7}
  - is: false
    says: snd/s3.mp3
    text: The cat is dirty.
    corrects: {says: snd/c3.mp3, text: The cat is clean.}
    answer: {name: ans_02, ends: 20}
)");
  }

  /// Answers the first two statements rightly, and waits for the third.
  void answer_two() {
    click("button_3");
    tick(33);
    click("button_2");
    tick(23 + 5 + 1);
  }
};

TEST_F(TrueFalseQuiz, AnswersWrongAndRightTouchesAndGoesOnByItself) {
  Clip& quiz = open();
  EXPECT_EQ(heard(), Heard{"snd/s1.mp3"});
  click("button_2");  // "True", but the statement is false.
  EXPECT_TRUE(clip("sad").playing());
  EXPECT_EQ(clip("answer_1").frame(), 1);
  click("button_2");
  tick(10);
  EXPECT_EQ(quiz.frame(), 1);
  EXPECT_EQ(heard(), Heard{});

  click("button_3");
  EXPECT_TRUE(clip("happy").playing());
  EXPECT_EQ(heard(), Heard{"snd/c1.mp3"});
  tick(10);
  click("button_2");  // A wrong touch meanwhile neither hastens nor delays the next statement.
  EXPECT_TRUE(clip("sad").playing());
  tick(22);
  EXPECT_EQ(quiz.frame(), 2);
  EXPECT_EQ(heard(), Heard{"silence"});
  tick();
  EXPECT_EQ(quiz.frame(), 3);
  EXPECT_EQ(clip("ans_02").frame(), 1);
  EXPECT_EQ(heard(), Heard{"snd/s2.mp3"});
}

TEST_F(TrueFalseQuiz, ARightTouchAgainStartsTheWaitAgainAndSaysTheTrueSentenceAgain) {
  struct Case {
    std::string correction;
    Heard heard;
  };
  for (const Case& each : {
           Case{"", {"snd/c1.mp3", "snd/c1.mp3"}},
           Case{", silence_first: yes", {"silence", "snd/c1.mp3", "silence", "snd/c1.mp3"}},
       }) {
    SCOPED_TRACE(each.correction);
    Clip& quiz = open("", each.correction);
    heard();
    click("button_3");
    tick(20);
    click("button_3");
    tick();
    EXPECT_EQ(heard(), each.heard);
    tick(31);
    EXPECT_EQ(quiz.frame(), 2);
    tick();
    EXPECT_EQ(quiz.frame(), 3);
  }
}

TEST_F(TrueFalseQuiz, SaysTheFirstStatementAndSilencesBeforeTheOthersAsItsSwitchesSay) {
  struct Case {
    std::string switches;
    Heard first, third;
  };
  for (const Case& each : {
           Case{"", {"snd/s1.mp3"}, {"silence", "snd/s3.mp3"}},
           Case{"first_said_by: slide\nunsilenced: [4]", {}, {"snd/s3.mp3"}},
       }) {
    SCOPED_TRACE(each.switches);
    Clip& quiz = open(each.switches);
    EXPECT_EQ(heard(), each.first);
    answer_two();
    EXPECT_EQ(quiz.frame(), 5);
    const Heard heard_so_far = heard();
    EXPECT_EQ(Heard(heard_so_far.end() - static_cast<long>(each.third.size()), heard_so_far.end()),
              each.third);
  }
}

TEST_F(TrueFalseQuiz, AfterTheLastAnswerItSilencesAndShowsOnlyPraise) {
  Clip& quiz = open();
  answer_two();
  click("button_2");
  tick(10);
  click("button_3");
  heard();
  tick(18 + 5 + 1);
  EXPECT_EQ(quiz.frame(), 7);
  EXPECT_EQ(heard(), Heard{"silence"});
  for (const char* gone : {"button_2", "button_3", "sad", "happy"}) EXPECT_EQ(find(gone), nullptr);
  tick(100);
  EXPECT_EQ(quiz.frame(), 7);
  EXPECT_NE(find("ans_01"), nullptr);

  // The summary's answers stand one under another, however long their statements are, and each
  // false statement has its true sentence under it, beginning where it does.
  View view;
  view.update(stage);
  std::vector<double> lefts;
  std::map<std::string, Rect> texts;
  for (const View::Sight& sight : view.sights()) {
    const auto& figure = sight.clip->symbol().figure;
    if (!figure) continue;
    if (figure->text == "True" || figure->text == "False") lefts.push_back(sight.box.x);
    texts[figure->text] = sight.box;
  }
  ASSERT_EQ(lefts.size(), 3U);
  EXPECT_NEAR(lefts[0], lefts[1], 0.5);
  EXPECT_NEAR(lefts[0], lefts[2], 0.5);
  for (const auto& [said, truly] : {std::pair{"The cat gets up early.", "The cat gets up late."},
                                    {"The cat is dirty.", "The cat is clean."}}) {
    ASSERT_TRUE(texts.contains(said) && texts.contains(truly)) << said;
    EXPECT_GT(texts[truly].y, texts[said].bottom() - 0.5) << said;
    EXPECT_NEAR(texts[truly].x, texts[said].x, 0.5) << said;
  }
}

TEST_F(TrueFalseQuiz, SpeaksItsFirstStatementInFullOnASlideThatSilencesFirst) {
  show(R"(
kind: section
title: A quiz
picture: cat
goal: Say true or false.
skills: Reading.
teacher: Read the text first.
slides:
  - frames: [8, 12]
    show:
      kind: true/false quiz
      statements:
        - {is: true, says: snd/s1.mp3, text: One., ends: 3}
        - {is: true, says: snd/s2.mp3, text: Two., ends: 3}
  - {frames: [13, 14], tab: additional}
)");
  heard();
  click("start");
  EXPECT_EQ(heard(), (Heard{"silence", "snd/s1.mp3"}));
}

// A statement set on two lines is still one sentence to judge: in a card as tall as the longest
// statement's, it stands in the middle, not at the top with the card's lower half empty.
TEST_F(TrueFalseQuiz, AStatementOnTwoLinesStandsInTheMiddleOfItsCard) {
  show(R"(
kind: true/false quiz
statements:
  - {is: true, says: snd/s2.mp3, text: "The cat is lazy\nin the daytime.", answer: {ends: 25}}
  - {is: true, says: snd/s3.mp3, text: "The cat\nwashes its face\nand its paws.", answer: {ends: 25}}
)");
  tick(2);
  View view;
  view.update(stage);
  std::optional<Rect> words;
  for (const View::Sight& sight : view.sights()) {
    if (sight.clip->symbol().figure->text.starts_with("The cat")) words = sight.box;
  }
  ASSERT_TRUE(words.has_value());
  // The card is the smallest plate round the words.
  std::optional<Rect> card;
  for (const View::Sight& sight : view.sights()) {
    const Rect box = sight.box;
    if (!sight.clip->symbol().figure->text.empty() || !box.contains(*words) || box == *words) {
      continue;
    }
    if (!card || box.height < card->height) card = box;
  }
  ASSERT_TRUE(card.has_value());
  EXPECT_GT(card->height, words->height + 30) << "a card no taller than its words";
  EXPECT_NEAR(words->centre().y, card->centre().y, 2);
}

TEST_F(TrueFalseQuiz, ComplainsOfAStatementWithoutItsTrueSentence) {
  for (const char* statement : {"{is: false, says: snd/a.mp3, text: A.}",
                                "{is: true, says: snd/a.mp3, text: A., corrects: snd/b.mp3}"}) {
    EXPECT_THROW(read(std::string("{kind: true/false quiz, statements: [") + statement +
                      ", {is: true, says: snd/c.mp3, text: C.}]}"),
                 Problem)
        << statement;
  }
}

}  // namespace
}  // namespace tolva::testing
