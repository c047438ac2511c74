/*
 * Sails boats inside a three-slide section and checks which slide the section ends up on. A touch
 * puts a boat on frame 2, ticks carry it to its `ends` frame, and there `hands_on` moves the
 * section above its holder. The tests count from that frame 2, so 38 ticks finish a boat that ends
 * at 40. heard() also empties what it returns, so a call whose result is dropped clears the
 * earlier sounds.
 */
#include "player/navigation.hpp"
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

/// Slide 2 holds a boat that sails for 40 frames and sends the section to slide 3, whose boat
/// only stops. Each sits in a holder of its own, as the section's grandchild.
class Boat : public MovieTest {
 protected:
  // `second_boat` is YAML spliced in after slide 3's `show: `, so it must be a flow mapping or a
  // block indented deeper than `show`. Left empty, boat_20 stands there.
  Clip& open(const std::string& second_boat = "") {
    return show(
        R"(
kind: section
title: Boats
picture: cat
goal: A
skills: A
teacher: A
slides:
  - {frames: [8, 18], text: Boats}
  - frames: [19, 30]
    controls: [previous]
    show:
      kind: clip
      show: {class: boat_13, kind: boat, button: button_3, ends: 40, hands_on: s3, text: thirteen, shows: 13}
  - frames: [31, 40]
    tab: additional
    controls: [previous]
    show: )" +
        (second_boat.empty()
             ? R"({kind: clip, show: {class: boat_20, kind: boat, button: button_5, ends: 30, text: twenty}})"
             : second_boat) +
        R"(
)");
  }

  /// Onto slide 2, where the first boat waits.
  Clip& to_first_boat() {
    Clip& section = open();
    click("start");
    click("nxt_btn");
    tick(15);
    return section;
  }

  int slide(Clip& section) { return section.recall<SlideIndex>()->slide_jamping; }
};

TEST_F(Boat, SailsAtATouchAndAtItsEndSendsTheSectionOn) {
  Clip& section = to_first_boat();
  EXPECT_EQ(clip("boat_13").frame(), 1);
  tick(60);
  EXPECT_EQ(clip("boat_13").frame(), 1);  // It waits for its key.
  EXPECT_EQ(slide(section), 2);

  click("button_3");
  EXPECT_EQ(clip("boat_13").frame(), 2);
  heard();
  tick(37);
  EXPECT_EQ(clip("boat_13").frame(), 39);
  EXPECT_EQ(slide(section), 2);
  tick();
  EXPECT_EQ(slide(section), 3);  // At once, in the tick that the boat ends in.
  EXPECT_EQ(section.frame(), 31);
  EXPECT_EQ(heard(), Heard{"silence"});
  EXPECT_EQ(find("boat_13"), nullptr);
  EXPECT_EQ(clip("boat_20").frame(), 1);
}

TEST_F(Boat, TheLastBoatStopsAndTheSectionStays) {
  Clip& section = to_first_boat();
  click("button_3");
  tick(40);
  click("button_5");
  tick(100);
  EXPECT_EQ(clip("boat_20").frame(), 30);
  EXPECT_FALSE(clip("boat_20").playing());
  EXPECT_EQ(slide(section), 3);
}

TEST_F(Boat, LeftWhileSailingItNeverHandsOnAndComesBackWaiting) {
  Clip& section = to_first_boat();
  click("button_3");
  tick(20);
  // The boat is on frame 22 here, 18 ticks from its end, so the 60 that follow would reveal a boat
  // still sailing off stage.
  click("pre_btn");
  tick(60);
  EXPECT_EQ(slide(section), 1);
  click("nxt_btn");
  tick(60);
  EXPECT_EQ(clip("boat_13").frame(), 1);
  EXPECT_EQ(slide(section), 2);
  click("button_3");  // Played again, it hands on again.
  tick(40);
  EXPECT_EQ(slide(section), 3);
  click("pre_btn");
  tick(5);
  EXPECT_EQ(clip("boat_13").frame(), 1);
}

TEST_F(Boat, ItsKeyGoesOnceItSetsOff) {
  to_first_boat();
  // Taken before the click, because the key is gone from the stage once the boat sails.
  const Point key = clip("button_3").box().centre();
  click("button_3");
  tick(10);
  EXPECT_EQ(find("button_3"), nullptr);
  stage.press(key);  // Nothing is there to touch: the boat sails on.
  stage.release(key);
  EXPECT_EQ(clip("boat_13").frame(), 12);
}

TEST_F(Boat, ABoatWithoutAKeyWaitsForItsHolder) {
  Clip& section = open(R"(
      kind: clip
      row:
        - {name: Ball15, class: boat_15, kind: boat, ends: 30, hands_on: s2, text: fifteen, shows: 15}
        - {button: Bt15, then: [jump Ball15 to 2, hide Bt15]})");
  click("start");
  click("button_2");
  tick(100);
  EXPECT_EQ(clip("boat_15").frame(), 1);
  click("Bt15");
  EXPECT_FALSE(clip("Bt15").visible());
  // Bt15 jumped the boat to 2, so 28 ticks bring it to 30, where it sends the section back from
  // slide 3 to 2.
  tick(28);
  EXPECT_EQ(slide(section), 2);
}

TEST_F(Boat, ABoatRightOnTheSectionHasNoSectionToSendAndRestsAtItsEnd) {
  Clip& section =
      open("{class: boat_1, kind: boat, button: button_5, ends: 20, hands_on: s1, text: one}");
  click("start");
  click("button_2");
  click("button_5");
  heard();
  // Frame 20 is reached after 18 ticks; the other 12 show that the failure is reported once, not
  // on every tick.
  tick(30);
  EXPECT_EQ(slide(section), 3);
  EXPECT_EQ(clip("boat_1").frame(), 20);
  EXPECT_FALSE(clip("boat_1").playing());
  const Heard heard_then = heard();
  ASSERT_EQ(heard_then.size(), 1);
  EXPECT_THAT(heard_then[0], ::testing::StartsWith("failed: "));
}

TEST_F(Boat, MustSailToOneOfTheThingsItChoosesAmong) {
  const std::string boat = "{kind: boat, ends: 40, text: one, among: [1, 10, 11]";
  // `sails_to` is a place in `among` counted from 1, not a value out of it: 3 stands for 11, while
  // 4 and 0 fall outside. Each suffix also closes the brace that `boat` leaves open.
  EXPECT_NO_THROW(read(boat + ", sails_to: 3}"));
  for (const char* wrong : {", sails_to: 4}", ", sails_to: 0}", "}"}) {
    EXPECT_THROW(read(boat + wrong), Problem) << wrong;
  }
}

}  // namespace
}  // namespace tolva::testing
