/*
 * Plays small movies written as YAML in the test itself, and checks where they come to rest. Each
 * test shows a movie, sends it clicks and ticks, and then compares frames, visible clips and the
 * sounds heard. The cover's tests share one movie and one description of its welcome, while the
 * slide show and the page flipper are judged by which navigation controls they offer.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

// The first page says nothing of silence and the second declines it; the test of the pages needs
// both.
constexpr std::string_view small_cover = R"(
kind: cover
title: Tolva
poster: {length: 20, show: {text: Hello, from: 10}}
intro: {class: intro, kind: hand-off, hand_off: {frame: 20, to: in_ani}}
pages:
  - {button: bg, face: Course, text: The course}
  - button: note
    face: Teacher
    silence: none
    show:
      name: tips
      kind: toggle panel
      closed: {button: more, face: More, text: One}
      open: {button: back, face: Back, text: Two}
)";

class Cover : public MovieTest {
 protected:
  // The state that waiting and skipping must both reach: the cover halted on frame 3, the poster
  // at the end of its 20 frames, and silence asked for just once.
  void expect_welcome(const Clip& cover) {
    EXPECT_EQ(cover.frame(), 3);
    EXPECT_FALSE(cover.playing());
    EXPECT_TRUE(clip("bg").visible());
    EXPECT_FALSE(clip("scip").visible());
    EXPECT_EQ(clip("poster").frame(), 20);
    EXPECT_EQ(heard(), Heard{"silence"});
  }

  /// The navigation controls that show, by their initials.
  std::string controls() {
    std::string shown;
    for (const char* name : {"reloadBtn", "pre_btn", "nxt_btn"}) {
      // A control that is absent counts the same as one that is hidden.
      if (const Clip* control = find(name); control && control->visible()) shown += name[0];
    }
    return shown;
  }
};

TEST_F(Cover, ComesToItsWelcomeByItselfOrBySkipping) {
  const Clip& waited_for = show(small_cover);
  // From frame 1, nineteen ticks lead to frame 20, where the intro hands off; after eighteen the
  // welcome must still be hidden.
  tick(18);
  EXPECT_FALSE(clip("bg").visible());
  tick();
  expect_welcome(waited_for);

  const Clip& skipped = show(small_cover);
  click("scip");
  // Longer than the poster's 20 frames, so a cover that ran on past its welcome would be caught.
  tick(30);
  expect_welcome(skipped);
}

TEST_F(Cover, PagesSilenceUnlessTheySayNotAndOpenAfresh) {
  const Clip& cover = show(small_cover);
  click("scip");
  // Takes away what the skip made heard, so that the next check concerns the two clicks alone.
  heard();
  click("note");
  click("more");
  EXPECT_EQ(clip("tips").frame(), 2);
  EXPECT_EQ(heard(), Heard{});
  click("bg");
  EXPECT_EQ(cover.frame(), 4);
  EXPECT_EQ(heard(), Heard{"silence"});
  // The panel was left on frame 2, so frame 1 shows that the page was opened anew.
  click("note");
  EXPECT_EQ(clip("tips").frame(), 1);
}

TEST_F(Cover, ASlideShowPlaysEachScreenToItsStopInSilence) {
  const Clip& slides =
      show("{kind: slide show, replay: yes, screens: [{stop: 5}, {stop: 9}, {stop: 20}]}");
  EXPECT_EQ(controls(), "n");
  // The control to click, the frame to stop at, and the controls then on show. The last screen
  // offers a replay in place of a next one.
  const std::vector<std::tuple<const char*, int, const char*>> steps{{"nxt_btn", 9, "pn"},
                                                                     {"pre_btn", 5, "n"},
                                                                     {"nxt_btn", 9, "pn"},
                                                                     {"nxt_btn", 20, "rp"},
                                                                     {"reloadBtn", 5, "n"}};
  for (const auto& [control, frame, shown] : steps) {
    click(control);
    // More ticks than any screen lasts, so the frame is a stop and not a moment in passing.
    tick(30);
    EXPECT_EQ(slides.frame(), frame);
    EXPECT_EQ(controls(), shown);
  }
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(Cover, APageFlipperOffersOnlyThePagesThatThereAre) {
  const Clip& flipper = show("{kind: page flipper, pages: [{text: a}, {text: b}, {text: c}]}");
  EXPECT_EQ(controls(), "n");
  click("nxt_btn");
  click("nxt_btn");
  EXPECT_EQ(controls(), "p");
  click("pre_btn");
  // A page must hold still: if the flipper played on, it would leave frame 2.
  tick(5);
  EXPECT_EQ(flipper.frame(), 2);
  EXPECT_EQ(controls(), "pn");
}

}  // namespace
}  // namespace tolva::testing
