#include <optional>

#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {
namespace {

using QuestionClip = MovieTest;

TEST_F(QuestionClip, PlaysItsIntroThenAnswersAtEveryTouchOnceItsKeyIsWired) {
  struct Case {
    std::string answer;
    Heard said;
  };
  for (const Case& each : {
           Case{"says: snd/cat.mp3", {"snd/cat.mp3"}},
           Case{"shows: Four crows live in the nest.", {}},
       }) {
    SCOPED_TRACE(each.answer);
    const Clip& question =
        show("{kind: question clip, button: btn_1, wiring: 40, stop: 58, " + each.answer + "}");
    // It is no waiting clip: nothing starts it, and it says nothing of its own.
    tick(10);
    EXPECT_EQ(question.frame(), 11);
    click("btn_1");
    tick();
    EXPECT_EQ(question.frame(), 12);
    tick(40);
    EXPECT_EQ(question.frame(), 40);
    EXPECT_EQ(heard(), Heard{});

    // The answer runs from the label to its stop, and nothing silences the slide's question.
    click("btn_1");
    EXPECT_EQ(question.frame(), 41);
    EXPECT_EQ(heard(), each.said);
    tick(30);
    EXPECT_EQ(question.frame(), 58);

    // Again once answered, and again while the answer still comes.
    click("btn_1");
    EXPECT_EQ(question.frame(), 41);
    tick(5);
    click("btn_1");
    EXPECT_EQ(question.frame(), 41);
    Heard twice = each.said;
    twice.insert(twice.end(), each.said.begin(), each.said.end());
    EXPECT_EQ(heard(), twice);
  }
}

TEST_F(QuestionClip, ShownAfreshItPlaysItsIntroAgainWithItsKeyDead) {
  Clip& slides = show(R"(
kind: clip
stop: [1, 2]
row:
  - until: 1
    show: {name: q, kind: question clip, button: btn_1, wiring: 20, stop: 30, says: snd/cat.mp3}
)");
  tick(30);
  click("btn_1");
  tick(30);
  slides.jump_and_stop(2);
  EXPECT_EQ(find("q"), nullptr);
  slides.jump_and_stop(1);
  heard();
  click("btn_1");
  EXPECT_EQ(clip("q").frame(), 1);
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(QuestionClip, ItsAnswerWaitsAsAQuestionMarkNotALineToWriteOn) {
  show("{kind: question clip, button: btn_1, wiring: 20, stop: 30, shows: Four crows.}");
  const auto marks = [&] {
    View view;
    view.update(stage);
    Marks painted;
    view.paint(painted);
    return painted;
  };
  for (const int frames : {5, 30}) {  // While the intro plays, and while the key waits.
    tick(frames);
    const Marks waiting = marks();
    EXPECT_EQ(waiting.texts, "Answer?") << frames;
    EXPECT_EQ(waiting.lines, 0) << frames;
  }
  click("btn_1");
  tick(5);
  EXPECT_EQ(marks().texts, "AnswerFour crows.");
}

// A scene that the question is about stands beside the key and its answer, as tall as the card,
// not above them in a strip.
TEST_F(QuestionClip, ItsSceneStandsBesideTheKeyAndTheAnswer) {
  show(R"(
kind: question clip
button: btn_1
wiring: 20
stop: 30
shows: Four crows.
aspect: 1.5
scene: [{picture: crow, at: [50, 50], size: 60}]
)");
  tick(5);
  View view;
  view.update(stage);
  std::optional<Rect> crow, key;
  for (const auto& sight : view.sights()) {
    const auto& figure = *sight.clip->symbol().figure;
    if (figure.picture == "crow") crow = sight.box;
    if (figure.text == "Answer") key = sight.box;
  }
  ASSERT_TRUE(crow && key);
  EXPECT_LT(crow->right(), key->x);
  EXPECT_GT(crow->bottom(), key->bottom()) << "the scene reaches below the key beside it";
}

TEST_F(QuestionClip, NeedsRoomForItsAnswerAndSomethingToShow) {
  for (const char* wrong : {
           "{kind: question clip, button: btn_1, wiring: 40, stop: 41, says: snd/cat.mp3}",
           "{kind: question clip, button: btn_1, wiring: 40, stop: 58}",
           "{kind: question clip, wiring: 40, stop: 58, says: snd/cat.mp3}",
       }) {
    EXPECT_THROW(read(wrong), Problem) << wrong;
  }
}

}  // namespace
}  // namespace tolva::testing
