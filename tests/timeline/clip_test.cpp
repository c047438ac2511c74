// The rules by which frames, jumps and children behave.
#include "support/stage_test.hpp"

namespace tolva::testing {
namespace {

using Timeline = StageTest;

TEST_F(Timeline, AJumpRunsItsDestinationAtOnceAndAStopThereWins) {
  Clip& movie = show(Symbol{.length = 9}.label("end", 5).on(5, write("five")).stop_on(5));
  for (int time = 0; time < 2; ++time) {  // The second time it is on that frame already.
    // The action of the frame jumped to runs inside the jump, so "five" comes before "after".
    // Reading the diary empties it, or the second time round would find four lines.
    perform(movie, [&](Clip& clip) {
      clip.jump_and_play("end");
      write("after")();
    });
    tick(3);
    EXPECT_EQ(diary(), (Lines{"five", "after"}));
    EXPECT_EQ(movie.frame(), 5);
  }
}

TEST_F(Timeline, AHolderActsBeforeItsNewChildrenUnlessItAddressesOne) {
  Symbol movie = holding({place(Symbol{}.on(1, write("a")), "a", {2, 2}),
                          place(Symbol{.length = 5}.on(1, write("b")).stop_on(1), "b", {2, 2})});
  // Asking for b by name runs its first frame there and then, while a waits until the holder is
  // done. It also puts b's own stop before this play; the other way round, the stop would win and
  // b would stand still.
  movie.on(2, write("holder")).on(2, [](Clip& clip) { clip.child("b").play(); });
  Clip& clip = show(movie.on(2, write("holder again")).stop_on(2));
  tick();
  EXPECT_EQ(diary(), (Lines{"holder", "b", "holder again", "a"}));
  EXPECT_TRUE(clip.find("b")->playing());
}

TEST_F(Timeline, AChildOnBothFramesStaysItselfAndAnyOtherIsMadeAnew) {
  const Rect box{0, 0, 10, 10};
  Clip& movie = show(holding({place(button(box), "stays"), place(button(box), "goes", {1, 2})}, 5));
  for (const char* name : {"goes", "stays"}) {
    movie.on_click(name, "touch", write(name));
    movie.child(name).move_to({50, 50});
    movie.child(name).hide();
  }
  movie.child("stays").bring_to_front();
  const auto id = movie.child("stays").id();

  perform(movie, jump_to(4));
  EXPECT_EQ(movie.find("goes"), nullptr);
  // Here "goes" is built from its placement again, without its move, its hiding or its wire;
  // "stays" is on frame 4 too, and so was not taken off.
  perform(movie, jump_to(1));

  const Clip& stays = *movie.children().back();
  EXPECT_EQ(stays.id(), id);
  EXPECT_EQ(std::tuple(stays.position(), stays.visible(), stays.wires().size()),
            std::tuple(Point{50, 50}, false, 1U));
  const Clip& goes = movie.child("goes");
  EXPECT_EQ(std::tuple(goes.position(), goes.visible(), goes.wires().size()),
            std::tuple(Point{}, true, 0U));
}

TEST_F(Timeline, NoClipAdvancesInTheTickThatPlacedOrStartedIt) {
  Symbol movie =
      holding({place(Symbol{.length = 9}, "placed", {2, 9}),
               place(Symbol{.length = 9}.stop_on(1), "played"), place(Symbol{.length = 9}, "sent")},
              9);
  // This runs in the very tick that would also move the children on, so "sent" must show 5 after
  // it, not 6, and "played" must still be on 1.
  Clip& clip = show(movie.on(2, [](Clip& self) {
    self.child("played").play();
    self.child("sent").jump_and_play(5);
  }));
  const auto frames = [&] {
    return std::vector{clip.child("placed").frame(), clip.child("played").frame(),
                       clip.child("sent").frame()};
  };
  tick();
  EXPECT_EQ(frames(), (std::vector{1, 1, 5}));
  tick();
  EXPECT_EQ(frames(), (std::vector{2, 2, 6}));
}

TEST_F(Timeline, AtItsEndAClipWrapsOrHoldsWhetherItIsSeenOrNot) {
  Clip& movie = show(holding({place(Symbol{}.on(1, write("single"))),
                              place(Symbol{.length = 3}.on(1, write("wraps")), "hidden"),
                              place(Symbol{.wraps = false}.on(3, write("holds")), "holds")}));
  movie.child("hidden").hide();
  tick(7);
  // The clip of three frames is on its first at the start and after ticks 3 and 6, hence "wraps"
  // three times. The one that holds reaches frame 3 on tick 2 and stays, and the clip of a single
  // frame does not run its action again.
  EXPECT_EQ(diary(), (Lines{"single", "wraps", "holds", "wraps", "wraps"}));
  EXPECT_EQ(movie.child("holds").frame(), 3);
  EXPECT_FALSE(movie.child("holds").playing());
}

// A clip that breathes swaps two sizes of one picture, and loops. The picture comes in with the
// clip once; what is new to the clip comes in each time.
TEST_F(Timeline, APictureThatStaysAsItsClipPlaysOnComesInOnce) {
  const Motion comes_in{5, [](double t) { return Pose{.opacity = t}; }, Motion::Clock::age, 0,
                        true};
  const auto picture = [&](const std::string& name, double size, Span frames) {
    Symbol symbol = shape({0, 0, size, size});
    symbol.figure->picture = name;
    Placement placement = place(std::move(symbol), {}, frames);
    placement.motion = comes_in;
    return placement;
  };
  Clip& movie =
      show(holding({place(holding({picture("carrot", 50, {1, 8}), picture("carrot", 48, {9, 16}),
                                   picture("pea", 10, {9, 16})},
                                  16),
                          "breathes")}));
  const Clip& breathes = movie.child("breathes");
  const auto opacity = [&](const std::string& name) {
    for (const auto& child : breathes.children()) {
      if (child->symbol().figure->picture == name) return child->pose().opacity;
    }
    return -1.0;
  };
  tick();
  EXPECT_LT(opacity("carrot"), 1);
  tick(4);
  int peas_come = 0;
  // Five ticks have brought the clip to frame 6 and the carrot to full opacity. The loop meets
  // frame 9 at times 3, 19 and 35, so the pea comes in three times, while the carrot changes size
  // without fading.
  for (int time = 0; time < 40; ++time, tick()) {
    EXPECT_EQ(opacity("carrot"), 1) << "on frame " << breathes.frame();
    if (breathes.frame() == 9) peas_come += opacity("pea") < 1 ? 1 : 0;
  }
  EXPECT_EQ(peas_come, 3);
  // A jump is no playing on: there the picture comes in anew.
  perform(movie.child("breathes"), jump_to(12));
  perform(movie.child("breathes"), jump_to(1));
  EXPECT_LT(opacity("carrot"), 1);
}

TEST_F(Timeline, AFaultEndsOnlyTheActionThatItIsIn) {
  const std::pair<Action, std::string> faults[] = {
      {jump_to("nowhere"), "failed: movie has no label nowhere"},
      {jump_to(3), "failed: movie has no frame 3"},
      {[](Clip& clip) { clip.child("nobody"); }, "failed: movie has no child nobody"},
      {[](Clip& clip) { clip.parent(); }, "failed: movie has no parent timeline"},
  };
  for (const auto& [fault, failure] : faults) {
    Symbol movie{.class_name = "movie"};
    // The three count as one action, for they are on one frame: a fault in the second ends the
    // third as well.
    movie.on(2, write("before")).on(2, fault).on(2, write("never"));
    show(movie.on(1, jump_to(2)).on(1, write("the jump's sender goes on")));
    // The jump on frame 1 returns as usual although the action that it ran has failed, so its
    // sender still writes.
    EXPECT_EQ(diary(), (Lines{"before", failure, "the jump's sender goes on"}));
  }
}

TEST_F(Timeline, AClipMayTakeItselfOffTheStage) {
  Symbol leaver = holding({place(button({0, 0, 10, 10}), "go")}, 3);
  // Moving the parent on takes this clip away in the midst of its own action. If the jump to frame
  // 3 still worked, "by itself" would run this same action again from within.
  const Action leave = [&](Clip& clip) {
    clip.parent().next_frame();
    clip.jump_and_play(3);  // It is gone, so this is nothing.
    write("left " + clip.name())();
  };
  leaver.on(1, [&](Clip& clip) { clip.on_click("go", "leave", leave); }).on(3, leave);
  Clip& movie =
      show(holding({place(leaver, "by hand", {1, 1}), place(leaver, "by itself", {2, 2})}, 3)
               .stop_on(1));
  click({5, 5});
  // The click left the movie standing on frame 2, where the second leaver plays to its own frame 3
  // and sends the movie on to an empty frame.
  tick(5);
  EXPECT_EQ(diary(), (Lines{"left by hand", "left by itself"}));
  EXPECT_TRUE(movie.children().empty());
}

TEST_F(Timeline, JumpsInACircleEndAndTheMovieCanGoOn) {
  // With two jumps back on frame 3, ending the innermost alone would let the second set off again
  // at every turn. The single failure in the diary shows that the whole chain is given up.
  Symbol movie = Symbol{}.stop_on(1).on(2, jump_to(3)).on(3, jump_to(2)).on(3, jump_to(2));
  Clip& clip = show(movie.on(4, write("four")));
  perform(clip, jump_to(2));
  perform(clip, jump_to(4));
  EXPECT_EQ(diary(), (Lines{"failed: jumps lead round in a circle", "four"}));
}

TEST_F(Timeline, WiringTwiceAddsNothingAndHandlersRunInOrder) {
  Clip& movie = show(holding({place(button({0, 0, 10, 10}), "b")}, 2).on(1, [&](Clip& clip) {
    clip.on_click("b", "hide", [](Clip& self) { self.child("b").hide(); });
    clip.on_click("b", "fail", jump_to("nowhere"));
    clip.on_click("b", "say", write("said"));
  }));
  // Four ticks bring frame 1 round twice more, so each handler is wired three times under its own
  // name, yet must run once for a click.
  tick(4);
  click({5, 5});
  // The first click hid the button, so this one reaches nothing. The handlers after "hide" had
  // their turn all the same, even the one after the failure.
  click({5, 5});
  EXPECT_EQ(diary(), (Lines{"failed: a clip has no label nowhere", "said"}));
  EXPECT_FALSE(movie.child("b").visible());
}

TEST_F(Timeline, AHandlerGoesWithTheClipThatWiredIt) {
  const Symbol guest = Symbol{}.on(1, [&](Clip& clip) {
    // The handler sits on the parent's button but belongs to the guest, which is self here, and
    // goes when the guest does: a click on frame 2 writes nothing.
    clip.wire(clip.parent().child("b"), Gesture::click, "greet",
              [&](Clip& self, Clip&) { write(self.name())(); });
  });
  show(holding({place(button({0, 0, 10, 10}), "b"), place(guest, "first", {1, 1}),
                place(guest, "second", {3, 3})},
               3));
  for (int frame = 1; frame <= 3; ++frame, tick()) click({5, 5});
  EXPECT_EQ(diary(), (Lines{"first", "second"}));
}

TEST_F(Timeline, NamesAreLocalToTheirHolderAndTheirMovie) {
  movies["inner"] = holding({place(holding({place({}, "x")}), "holder")});
  Clip& outer = show(holding({place({}, "x"), place({}, "loader")}));
  stage.load(outer.child("loader"), "inner");
  tick();
  Clip& inner = *outer.child("loader").children().at(0);
  EXPECT_EQ(inner.find("x"), nullptr);
  EXPECT_EQ(&inner.child("holder").child("x").root(), &inner);
  // A loaded movie is the top of its own tree, although the loader holds it.
  EXPECT_THROW(inner.parent(), Fault);
}

TEST_F(Timeline, ALoadThatCannotBeDoneLeavesItsLoaderEmpty) {
  // Each copy asks on its first frame for another inside itself, until the stage refuses to go
  // deeper.
  movies["itself"].on(1, [](Clip& clip) { clip.stage().load(clip, "itself"); });
  Clip& movie = show(holding({place({}, "a"), place({}, "b"), place({}, "gone", {1, 1})}, 2));
  stage.load(movie.child("a"), "absent");
  stage.load(movie.child("b"), "itself");
  stage.load(movie.child("gone"), "absent too");
  // Frame 2 has no "gone", so that load has lost its loader, and its failure is not reported.
  perform(movie, [](Clip& clip) { clip.jump_and_stop(2); });
  tick(20);
  EXPECT_EQ(diary(),
            (Lines{"failed: no absent", "failed: itself lies too deep inside other movies"}));
  EXPECT_TRUE(movie.child("a").children().empty());
}

}  // namespace
}  // namespace tolva::testing
