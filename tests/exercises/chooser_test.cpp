#include "timeline/view.hpp"

#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using Chooser = MovieTest;

/// Two choosers of one group, the first with a hint of its own.
constexpr const char* two_choosers = R"(
kind: clip
row:
  - {name: one, kind: chooser, button: key_1, starts: a, among: [a, b], hint: ind_1, text: one}
  - {name: two, kind: chooser, button: key_2, starts: b, among: [a, b], text: two}
  - layers: [{name: a, kind: answer, text: first}, {name: b, kind: answer, text: second}]
)";

TEST_F(Chooser, StaysMarkedWhileOnlyTheLastChoiceIsShown) {
  show(two_choosers);
  click("key_1");
  tick(3);
  click("key_2");
  tick(3);
  EXPECT_EQ(clip("one").frame(), 2);
  EXPECT_EQ(clip("a").frame(), 1);
  EXPECT_EQ(clip("b").frame(), 5);
  EXPECT_EQ(find("ind_1"), nullptr);
  EXPECT_EQ(heard(), Heard{});
}

// Its own hand goes only as this chooser leaves frame 1, and the class may never touch it: so the
// hand taps a few times and fades, rather than point at sentence 1 for good.
TEST_F(Chooser, ItsOwnHintFadesWhenAnotherIsChosen) {
  show(two_choosers);
  tick(4);
  EXPECT_TRUE(in_view("ind_1"));
  click("key_2");
  tick(150);
  EXPECT_EQ(clip("one").frame(), 1);
  EXPECT_FALSE(in_view("ind_1"));
}

TEST_F(Chooser, OneThatPlaysItselfSendsTheOthersBackBeforeTheySpeak) {
  show(R"(
kind: clip
row:
  - {name: a, kind: chooser, among: b, hint: parent.ind_1, button: key_a, text: a,
     cue: {frame: 9, play: snd/a.mp3}}
  - {name: b, kind: chooser, among: a, hint: parent.ind_1, button: key_b, text: b,
     cue: {frame: 9, play: snd/b.mp3}}
)");
  click("key_a");
  tick(3);
  click("key_b");
  tick(30);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/b.mp3"}));
  EXPECT_EQ(clip("a").frame(), 1);
  EXPECT_FALSE(clip("ind_1").visible());
}

}  // namespace
}  // namespace tolva::testing
