// Which part of the stage has to be painted again.
#include "timeline/view.hpp"

#include "timeline/blank_painter.hpp"

#include "support/stage_test.hpp"

namespace tolva::testing {
namespace {

constexpr Rect left{100, 100, 50, 50};
constexpr Rect right{700, 100, 50, 50};

class Damage : public StageTest {
 protected:
  /// Whether what has changed since the last call is `box`, with no more than a small margin.
  bool is_about(Rect box) {
    const Rect damage = view.update(stage);
    return damage.contains(box) && box.inset(-8).contains(damage);
  }
  bool is_none() { return view.update(stage).empty(); }

  View view;
};

TEST_F(Damage, IsWhatHasComeGoneOrMovedAndNothingElse) {
  Clip& movie = show(holding({place(shape(left), "a"), place(shape(right), "b", {5, 5})}, 9));
  EXPECT_TRUE(is_about(left));
  tick(3);
  EXPECT_TRUE(is_none());
  tick();
  EXPECT_TRUE(is_about(right));
  tick();
  EXPECT_TRUE(is_about(right));
  movie.child("a").move_to({0, 200});
  EXPECT_TRUE(is_about(left | left.moved({0, 200})));
  movie.hide();
  EXPECT_TRUE(is_about(left.moved({0, 200})));
  stage.invalidate(right);
  EXPECT_TRUE(is_about(right));
  EXPECT_TRUE(is_none());
}

TEST_F(Damage, KeepsChangesFarApartInBoxesOfTheirOwn) {
  const auto covered = [&](Rect box) {
    return std::ranges::any_of(view.changes(), [&](Rect change) { return change.contains(box); });
  };
  struct Case {
    Rect other;
    std::size_t boxes;
  };
  for (const auto [other, boxes] : {Case{right, 2}, Case{left.moved({0, 300}), 2},
                                    Case{left.moved({55, 0}), 1}, Case{left.moved({20, 20}), 1}}) {
    SCOPED_TRACE(other.x);
    Clip& movie = show(holding({place(shape(left)), place(shape(other))}));
    view.update(stage);
    EXPECT_EQ(view.changes().size(), boxes);
    EXPECT_TRUE(covered(left) && covered(other));
    movie.hide();
    view.update(stage);
    EXPECT_EQ(view.changes().size(), boxes);
  }

  // Forty at once, all over the stage, go in a few boxes.
  std::vector<Placement> dots;
  for (int i = 0; i < 40; ++i) dots.push_back(place(shape({i % 8 * 120.0, i / 8 * 100.0, 10, 10})));
  show(holding(dots));
  view.update(stage);
  EXPECT_LE(view.changes().size(), 8);
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(covered({i % 8 * 120.0, i / 8 * 100.0, 10, 10})) << i;
}

TEST_F(Damage, CoversAChangeOfDepth) {
  const Rect beside = left.moved({25, 0});
  Clip& movie = show(holding({place(shape(left), "a"), place(shape(beside), "b")}));
  view.update(stage);
  movie.child("a").bring_to_front();
  EXPECT_TRUE(view.update(stage).contains(left & beside));
}

TEST_F(Damage, FollowsTheMoodOfAControl) {
  Symbol control = button(left);
  control.unseen_until_wired = true;
  Clip& movie = show(holding({place(control, "b")}));
  EXPECT_TRUE(is_none());
  movie.on_click("b", "write", write("click"));
  EXPECT_TRUE(is_about(left));
  stage.move(left.centre());
  EXPECT_TRUE(is_about(left));
  stage.move(left.at(0.1, 0.1));
  EXPECT_TRUE(is_none());
  stage.press(left.centre());
  EXPECT_TRUE(is_about(left));
}

TEST_F(Damage, LastsAsLongAsAMotionDoes) {
  Placement grows = place(shape(left));
  grows.motion = {2, [](double share) { return Pose{.scale = 1 + share}; }};
  show(holding({grows}));
  view.update(stage);
  tick(2);
  EXPECT_TRUE(is_about(left.inset(-25)));
  tick();
  EXPECT_TRUE(is_none());
}

/// Remembers the colour of each fill, which is how the figures here tell themselves apart.
class Fills : public BlankPainter {
 public:
  void fill(const Path&, Colour colour) override {
    filled.push_back(colour.rgb);
    if (is_ahead) unseen.push_back(colour.rgb);
  }
  void make_ahead(const std::function<void(Painter&)>& draw) override {
    is_ahead = true;
    draw(*this);
    is_ahead = false;
  }

  std::vector<std::uint32_t> filled;
  std::vector<std::uint32_t> unseen;  ///< Of those, the ones filled to be made ahead.
  bool is_ahead = false;
};

Symbol coloured(Rect box, std::uint32_t rgb, Rect solid = {}) {
  Symbol symbol{.role = Symbol::Role::graphic,
                .figure = Figure{box, [=](Painter& painter, const Look&) {
                                   painter.fill(Path::rounded(box, 0), {rgb});
                                 }}};
  symbol.figure->solid = solid;
  return symbol;
}

TEST_F(Damage, WhatASolidFigureHidesIsNotPainted) {
  const Rect lid{100, 100, 400, 300};
  Placement fading = place(coloured({600, 100, 300, 300}, 5, {600, 100, 300, 300}));
  fading.motion = {1, [](double) { return Pose{.opacity = 0.5}; }};
  show(holding({place(coloured({150, 150, 50, 50}, 1)), place(coloured({480, 150, 50, 50}, 2)),
                place(coloured({650, 150, 50, 50}, 3)), place(coloured(lid, 4, lid.inset(10))),
                fading}));
  view.update(stage);
  Fills fills;
  view.paint(fills);
  // Under the lid, across its edge where it may be shaded, and under a figure that is fading.
  EXPECT_EQ(fills.filled, (std::vector<std::uint32_t>{2, 3, 4, 5}));
  EXPECT_TRUE(view.hides({200, 200, 100, 100}));
  EXPECT_FALSE(view.hides({105, 200, 100, 100}));
  EXPECT_FALSE(view.hides({650, 150, 50, 50}));

  // A figure across the lid's edge is hidden where the part being painted lies under the lid.
  fills.filled.clear();
  view.paint(fills, {400, 140, 80, 100});
  EXPECT_EQ(fills.filled, (std::vector<std::uint32_t>{4}));
  fills.filled.clear();
  view.paint(fills, {470, 140, 60, 100});
  EXPECT_EQ(fills.filled, (std::vector<std::uint32_t>{2, 4}));

  // One walk over both paints each figure once, with the regions that it is painted in alone.
  fills.filled.clear();
  const std::vector<Rect> both{{400, 140, 80, 100}, {470, 140, 60, 100}};
  std::vector<std::vector<std::size_t>> seen;
  view.paint(fills, both,
             [&](std::span<const std::size_t> in) { seen.emplace_back(in.begin(), in.end()); });
  EXPECT_EQ(fills.filled, (std::vector<std::uint32_t>{2, 4}));
  EXPECT_EQ(seen, (std::vector<std::vector<std::size_t>>{{1}, {0, 1}}));
}

TEST_F(Damage, WhatIsAboutToFadeOrGrowInIsForeseenOnceAsItComesAndNotPainted) {
  Placement fading = place(coloured(left, 2));
  fading.motion = {2, [](double share) { return Pose{.opacity = share}; }};
  Placement growing = place(coloured(right, 3));
  growing.motion = {2, [](double share) { return Pose{.scale = share}; }};
  show(holding({place(coloured({300, 300, 50, 50}, 1)), fading, growing}));
  view.update(stage);
  Fills fills;
  view.paint(fills);
  view.foresee(fills);
  EXPECT_EQ(fills.filled, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(fills.unseen, (std::vector<std::uint32_t>{2, 3}));

  fills = {};
  view.update(stage);
  view.foresee(fills);
  tick();
  view.update(stage);
  view.foresee(fills);
  EXPECT_TRUE(fills.filled.empty());
  view.paint(fills);
  EXPECT_EQ(fills.filled, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_TRUE(fills.unseen.empty());
}

class Foresight : public Damage {
 protected:
  /// What the view foresees as it looks at this frame, after which the stage ticks on.
  std::vector<std::uint32_t> foreseen() {
    Fills fills;
    view.update(stage);
    view.foresee(fills);
    tick();
    return fills.unseen;
  }
};

TEST_F(Foresight, WhatAPlayheadWillComeToBeforeItsNextActionIsForeseenOnce) {
  // On frame 3 comes a stopped holder that shows 2 and 3, and 4 only if it plays; after the action
  // on frame 4, 5 comes.
  Symbol later =
      holding({place(coloured(left, 3), {}, {1, 2}), place(coloured(right, 4), {}, {2, 2})}, 2);
  later.figure = coloured(left, 2).figure;
  later.stop_on(1);
  Symbol movie = holding(
      {place(coloured(left, 1)), place(later, {}, {3, 3}), place(coloured(right, 5), {}, {5, 5})},
      5);
  movie.on(4, [](Clip&) {});
  show(movie);
  EXPECT_EQ(foreseen(), (std::vector<std::uint32_t>{2, 3}));
  EXPECT_TRUE(foreseen().empty());
  EXPECT_TRUE(foreseen().empty());
  EXPECT_EQ(foreseen(), (std::vector<std::uint32_t>{5}));
}

TEST_F(Foresight, WhatAWaitingClipWillShowOnceStartedIsForeseenOnce) {
  // An answer waits on frame 1 with nothing in sight and shows 2 from frame 2, and 3 after the
  // action on frame 3. One that already shows something waits for no touch: 5 is not foreseen.
  Symbol answer =
      holding({place(coloured(left, 2), {}, {2, 3}), place(coloured(right, 3), {}, {4, 4})}, 4);
  answer.stop_on(1);
  answer.on(3, [](Clip&) {});
  Symbol shown = holding({place(coloured(left, 4)), place(coloured(right, 5), {}, {2, 2})}, 2);
  shown.stop_on(1);
  show(holding({place(coloured(left, 1)), place(answer), place(shown)}));
  EXPECT_EQ(foreseen(), (std::vector<std::uint32_t>{2}));
  EXPECT_TRUE(foreseen().empty());
  view.forget_foreseen();  // As when the window has a new size.
  EXPECT_EQ(foreseen(), (std::vector<std::uint32_t>{2}));
}

TEST_F(Foresight, NothingUnderAFigureOverTheWholeStageIsForeseenUntilItHasGone) {
  // Under a menu on frame 1, 2 comes in unseen to fade in, and the playhead will come to 3.
  Placement fading = place(coloured(left, 2));
  fading.motion = {4, [](double share) { return Pose{.opacity = share}; }};
  Symbol menu = coloured(stage_box, 1);
  menu.figure->covers = true;
  show(holding({fading, place(coloured(right, 3), {}, {3, 3}), place(menu, "menu", {1, 1})}, 3));
  EXPECT_TRUE(foreseen().empty());
  EXPECT_EQ(foreseen(), (std::vector<std::uint32_t>{3}));
  EXPECT_TRUE(foreseen().empty());
}

/// Hands what it is given as one group to the figures that it holds, as a painter would that
/// did not keep them.
class Groups : public Fills {
 public:
  void group(std::uint64_t key, Rect box, const Transform& transform, double opacity,
             const Group& draw) override {
    groups.push_back({key, box, opacity});
    draw(*this, transform, opacity);
  }

  struct Given {
    std::uint64_t key;
    Rect box;
    double opacity;
  };
  std::vector<Given> groups;
};

TEST_F(Damage, WhatMovesAsOneIsPaintedAsOneUntilItIsStill) {
  const Rect pair = left | left.moved({60, 0});
  Placement card =
      place(holding({place(coloured(left, 1)), place(coloured(left.moved({60, 0}), 2))}));
  card.motion = {2, [](double share) {
                   return Pose{.shift = {0, 10 * share}, .opacity = 0.25 + 0.25 * share};
                 }};
  show(holding({card, place(coloured({300, 300, 50, 50}, 3))}));
  const auto paint = [&] {
    Groups painter;
    view.update(stage);
    view.paint(painter);
    return painter;
  };
  Groups first = paint();
  ASSERT_EQ(first.groups.size(), 1);
  EXPECT_EQ(first.groups[0].box, pair);  // In the units of what holds them.
  EXPECT_EQ(first.groups[0].opacity, 0.25);
  EXPECT_EQ(first.filled, (std::vector<std::uint32_t>{1, 2, 3}));
  for (const double opacity : {0.375, 0.5}) {
    tick();
    Groups next = paint();
    ASSERT_EQ(next.groups.size(), 1);
    EXPECT_EQ(next.groups[0].key, first.groups[0].key);
    EXPECT_EQ(next.groups[0].opacity, opacity);
  }

  // Still, though half faded, it is painted figure by figure, and all over once.
  tick();
  EXPECT_TRUE(paint().groups.empty());
  EXPECT_TRUE(view.changes().size() == 1 && view.changes()[0].contains(pair.moved({0, 10})));
  EXPECT_TRUE(is_none());
}

TEST_F(Damage, WhatMovesWithinAGroupBreaksItUp) {
  Placement inner = place(coloured(left, 2));
  inner.motion = {3, [](double share) { return Pose{.shift = {5 * share, 0}}; }};
  Placement card = place(holding({place(coloured(left, 1)), inner}));
  card.motion = {3, [](double share) { return Pose{.scale = 0.5 + share / 2}; }};
  show(holding({card}));
  for (int frame = 0; frame < 4; ++frame) {
    Groups painter;
    view.update(stage);
    view.paint(painter);
    // On the first frame, what moves within is not yet known.
    EXPECT_EQ(painter.groups.size(), frame == 0 ? 1 : 0) << frame;
    EXPECT_EQ(painter.filled, (std::vector<std::uint32_t>{1, 2})) << frame;
    tick();
  }
}

}  // namespace
}  // namespace tolva::testing
