// Where the pointer lands, what it sends there, and dragging.
#include "support/stage_test.hpp"

namespace tolva::testing {
namespace {

class Pointer : public StageTest {
 protected:
  void listen_to(Clip& clip) {
    const std::pair<Gesture, std::string> gestures[] = {{Gesture::click, "click"},
                                                        {Gesture::roll_over, "over"},
                                                        {Gesture::roll_out, "out"},
                                                        {Gesture::press, "press"},
                                                        {Gesture::release, "release"}};
    for (const auto& [gesture, word] : gestures) {
      // One name serves for all five, because a name is taken separately for each gesture.
      clip.wire(clip, gesture, "write", write(word + " " + clip.name()));
    }
  }
  std::string name_at(Point point) {
    const Clip* target = stage.target_at(point);
    return target != nullptr ? target->name() : "nothing";
  }
};

TEST_F(Pointer, LandsOnTheTopmostInnermostVisibleControl) {
  Placement card = place(
      holding({place(shape({0, 0, 40, 40})), place(button({20, 0, 20, 40}), "inner")}), "card");
  card.position = {100, 0};
  Clip& movie = show(
      holding({place(button({-50, 0, 250, 40}), "under"), card,
               place(button({0, 0, 20, 40}), "over"), place(shape({0, 0, 200, 40}), "picture")}));
  // The picture lies on top of everything, but a plain shape does not catch the pointer until
  // something is wired to it.
  EXPECT_EQ(name_at({10, 10}), "over");
  EXPECT_EQ(name_at({130, 10}), "inner");
  EXPECT_EQ(name_at({110, 10}), "under");
  // The button "under" reaches left to -50, but this point is off the stage.
  EXPECT_EQ(name_at({-10, 10}), "nothing");

  // Wired, the card becomes a control itself and catches the pointer where its shape let it
  // through before; the button inside it still comes first.
  listen_to(movie.child("card"));
  EXPECT_EQ(name_at({110, 10}), "card");
  EXPECT_EQ(name_at({130, 10}), "inner");

  movie.child("card").hide();
  EXPECT_EQ(name_at({130, 10}), "under");
}

TEST_F(Pointer, AClickIsAPressAndAReleaseOnTheSameObject) {
  Clip& movie =
      show(holding({place(button({0, 0, 10, 10}), "a"), place(button({20, 0, 10, 10}), "b")}));
  listen_to(movie.child("a"));
  listen_to(movie.child("b"));
  click({5, 5});
  EXPECT_EQ(diary(), (Lines{"over a", "press a", "release a", "click a"}));
  stage.press({5, 5});
  stage.release({25, 5});
  // The pointer was already over a, so no second "over a" is written. The release goes to b, where
  // the pointer is now, and neither of them is clicked.
  EXPECT_EQ(diary(), (Lines{"press a", "out a", "over b", "release b"}));
}

TEST_F(Pointer, AButtonThatIsReplacedUnderThePressIsNotClicked) {
  Symbol movie = holding(
      {place(button({0, 0, 10, 10}), "b", {1, 1}), place(button({0, 0, 10, 10}), "b", {2, 2})});
  const Action wire = [&](Clip& clip) { clip.on_click("b", "write", write("click")); };
  // The second button has the same name, place and wire as the first, but it is another object, so
  // press and release do not make a click.
  show(movie.on(1, wire).on(2, wire));
  stage.press({5, 5});
  tick();
  stage.release({5, 5});
  EXPECT_EQ(diary(), Lines{});
}

TEST_F(Pointer, StageGesturesComeFromAnywhereAndTakeNothingFromButtons) {
  Clip& movie =
      show(holding({place(button({0, 0, 10, 10}), "b"), place(shape({0, 0, 10, 10}), "pad")}));
  movie.on_click("b", "write", write("click"));
  // The pad covers the button, yet stage gestures do not make it a control, so the click still
  // reaches b, after the stage's own "up".
  movie.wire(movie.child("pad"), Gesture::stage_press, "down", write("down"));
  movie.wire(movie.child("pad"), Gesture::stage_move, "draw", write("draw"));
  movie.wire(movie.child("pad"), Gesture::stage_release, "up", write("up"));
  stage.move({500, 500});
  click({5, 5});
  EXPECT_EQ(diary(), (Lines{"draw", "down", "up", "click"}));
}

TEST_F(Pointer, ADraggedClipKeepsItsGripAndIsPutDownAnywhere) {
  Clip& movie = show(
      holding({place(shape({0, 0, 20, 20}), "item"), place(button({100, 100, 50, 50}), "above")}));
  Clip& item = movie.child("item");
  movie.wire(item, Gesture::press, "take", [&](Clip&, Clip& it) { stage.start_drag(it); });
  movie.wire(item, Gesture::release, "drop", write("dropped"));

  stage.press({5, 15});
  stage.move({-30, 15});
  // The press took hold 5 across and 15 down, so the pointer at (-30, 15) puts the corner at (-35,
  // 0).
  EXPECT_EQ(item.position(), (Point{-35, 0}));
  // The release moves the clip to its own point first, and "drop" runs although a button lies
  // above; the later move must change nothing.
  stage.release({125, 125});
  stage.move({300, 300});
  EXPECT_EQ(item.box(), (Rect{120, 110, 20, 20}));
  EXPECT_EQ(diary(), Lines{"dropped"});

  // A drag ends with its clip: the click finds nothing left to move or to drop.
  stage.start_drag(item);
  perform(item, &Clip::remove);
  click({10, 10});
  EXPECT_EQ(diary(), Lines{});
}

}  // namespace
}  // namespace tolva::testing
