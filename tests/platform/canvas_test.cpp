#include "platform/canvas.hpp"

#include <map>
#include <numbers>
#include <set>

#include "content/film_encoder.hpp"
#include "support/scratch_folder.hpp"
#include "support/stage_test.hpp"

namespace tolva::testing {
namespace {

constexpr std::uint32_t white = 0xffffff;
constexpr std::uint32_t red = 0xff0000;
constexpr double pi = std::numbers::pi;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr const char* red_square =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><path d="M0 0h8v8H0z" fill="red"/></svg>)";

/// A film in which each frame is all one grey, 40 lighter than the one before.
std::string greying_film(int frames) {
  constexpr int side = 32;
  content::FilmEncoder encoder(side, side);
  for (int frame = 0; frame < frames; ++frame) {
    std::vector<std::uint32_t> grey(side * side, 0x010101 * 40 * frame);
    encoder.add({grey.data(), side, side}, frame == frames - 1);
  }
  return encoder.file();
}

class CanvasTest : public StageTest {
 protected:
  CanvasTest() { scratch.write("pictures/square.svg", red_square); }

  std::uint32_t at(int x, int y) const { return canvas.pixels().rgb(x, y); }
  void wipe() { canvas.repaint(empty); }
  std::vector<std::uint32_t> picture() const {
    const Pixels pixels = canvas.pixels();
    return {pixels.row(0), pixels.row(pixels.height)};
  }
  /// The box around all pixels that are not white.
  Rect marked() const {
    Rect box;
    const Pixels pixels = canvas.pixels();
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        if (pixels.rgb(x, y) != white) box = box | Rect{1.0 * x, 1.0 * y, 1, 1};
      }
    }
    return box;
  }

  /// Repaints what changed in the stage, and tells whether the canvas then shows what a new one of
  /// its size shows once it repaints the whole stage as one region, drawing each figure as it
  /// comes to it; and how many bytes that one keeps. `is_mine` tells which of the two is painting.
  bool repaints_as_one_region(View& view, std::size_t* cached_alone = nullptr,
                              bool* is_mine = nullptr) {
    view.update(stage);
    bool mine_anyway = true;
    bool& painting_mine = is_mine != nullptr ? *is_mine : mine_anyway;
    painting_mine = true;
    canvas.repaint(view, view.changes());
    painting_mine = false;
    const Pixels mine = canvas.pixels();
    Canvas alone(folder, mine.width, mine.height);
    alone.repaint(view);
    if (cached_alone != nullptr) *cached_alone = alone.cached_bytes();
    const Pixels pixels = alone.pixels();
    return picture() == std::vector<std::uint32_t>(pixels.row(0), pixels.row(pixels.height));
  }

  ScratchFolder scratch{"pictures", "films"};
  Folder folder{scratch.root()};
  Canvas canvas{folder, 960, 540};
  View empty;  // Which paints a white stage.
};

TEST_F(CanvasTest, FitsTheStageToAnyScreenWithThePointerTrue) {
  struct Case {
    int width, height, left, top;
  };
  for (const auto [width, height, left, top] : {Case{1024, 768, 0, 96}, Case{1366, 768, 0, 0},
                                                Case{2560, 1080, 320, 0}, Case{3840, 2160, 0, 0}}) {
    SCOPED_TRACE(width);
    canvas.resize(width, height);
    canvas.fill(Path::rounded(stage_box.inset(-50), 0), {red});
    EXPECT_EQ(at(left, top), red);
    EXPECT_EQ(at(width - left - 2, height - top - 1), red);
    EXPECT_EQ(at(0, 0), left + top > 0 ? 0 : red);
    const Point far_corner = canvas.to_stage({1.0 * width - left, 1.0 * height - top});
    EXPECT_NEAR(far_corner.x, 960, 0.5);
    EXPECT_NEAR(far_corner.y, 540, 0.5);
    EXPECT_EQ(canvas.to_stage({1.0 * left, 1.0 * top}), Point{});
  }
}

TEST_F(CanvasTest, APaperOverAllThatIsPaintedIsLaidAsAnyShapeOfItWouldBe) {
  const Rect paper = stage_box.inset(-2);
  // The same box with one more corner on its top side, which is a shape like any other.
  Path shape;
  shape.move_to(paper.at(0, 0)).line_to(paper.at(0.5, 0)).line_to(paper.at(1, 0));
  shape.line_to(paper.at(1, 1)).line_to(paper.at(0, 1)).close();
  Path upward;  // Drawn the other way round.
  upward.move_to(paper.at(0, 0)).line_to(paper.at(0, 1)).line_to(paper.at(1, 1));
  upward.line_to(paper.at(1, 0)).close();
  // Rows that start and end on pixels of every alignment in memory.
  for (const int width : {960, 1027, 1366, 1367, 1369, 1371, 1921}) {
    SCOPED_TRACE(width);
    canvas.resize(width, 768);
    canvas.fill(shape, {0xfffaf0});
    const auto as_a_shape = picture();
    for (const Path& box : {Path::rounded(paper, 0), upward}) {
      canvas.fill(shape, {red});
      canvas.fill(box, {0xfffaf0});
      EXPECT_TRUE(picture() == as_a_shape);
    }
  }
  // A box that leaves some of the stage out, or lets it through, is a shape too.
  canvas.resize(1366, 768);
  canvas.fill(Path::rounded(paper.inset(10), 0), {0xfffaf0});
  EXPECT_EQ(at(683, 384), 0xfffaf0);
  EXPECT_EQ(at(5, 5), white);
  canvas.fill(Path::rounded(paper, 0), {0x000000, 0.5});
  EXPECT_NEAR(at(683, 384) & 0xff, 0xf0 / 2, 1);
}

TEST_F(CanvasTest, RepaintingWhatChangedLeavesNoSeams) {
  canvas.resize(1366, 768);
  Placement slider = place(shape({10.3, 90.7, 50, 50}));
  slider.motion = {5, [](double t) { return Pose{.shift = {t * 171, 0}, .opacity = 0.5}; }};
  show(holding({place(words("Hello, what’s your name?", {20, 100, 400, 32})), slider}));
  View view;
  canvas.repaint(view, view.update(stage));
  for (int i = 0; i < 5; ++i) {
    tick();
    EXPECT_LT(canvas.repaint(view, view.update(stage)).width, 200);
  }
  const auto piecemeal = picture();
  canvas.repaint(view);
  EXPECT_TRUE(piecemeal == picture());
}

TEST_F(CanvasTest, RepaintingSeveralBoxesGivesWhatRepaintingAllDoes) {
  canvas.resize(1366, 768);
  const Rect square{700.5, 300.2, 120, 120};
  const auto picture_figure = [](Rect box) {
    return Symbol{.figure = Figure{box, [box](Painter& painter, const Look&) {
                                     painter.picture("square", box);
                                   }}};
  };
  Placement slider = place(shape({10.3, 90.7, 50, 50}));
  slider.motion = {5, [](double t) { return Pose{.shift = {t * 171, 0}, .opacity = 0.5}; }};
  Placement turner = place(picture_figure(square));
  turner.motion = {5, [](double t) { return Pose{.scale = 1 + t / 3, .turn = t}; }};
  // In capitals, which stay above the baseline at the foot of its box.
  Placement fading = place(words("WHAT IS YOUR NAME", {300, 480, 400, 32}));
  fading.motion = {5, [](double t) { return Pose{.opacity = t}; }};
  // One that the picture turns over, and one that the slider passes under.
  show(holding({place(shape(square.moved({60, 60}))), slider, turner, fading,
                place(words("Hello", {100, 100, 200, 32}))}));
  View view;
  view.update(stage);
  canvas.repaint(view);
  for (int i = 0; i < 6; ++i) {
    tick();
    view.update(stage);
    EXPECT_EQ(view.changes().size(), i < 5 ? 3 : 0);
    canvas.repaint(view, view.changes());
  }
  const auto piecemeal = picture();
  canvas.repaint(view);
  EXPECT_TRUE(piecemeal == picture());
}

TEST_F(CanvasTest, OverlappingRegionsArePaintedOnceEachPixelInBoxesThatDoNotOverlap) {
  canvas.resize(1366, 768);
  show(holding({place(shape({100, 100, 500, 300})), place(words("Hello", {150, 150, 300, 40}))}));
  View view;
  view.update(stage);
  // Crossed, one inside another, one that meets another within a pixel, and one off the stage.
  const std::vector<Rect> regions{{80, 200, 600, 40},   {300, 60, 40, 400}, {310, 210, 10, 10},
                                  {680.3, 120, 50, 50}, {730.2, 120, 9, 9}, {-90, -90, 50, 50}};
  const std::vector<PixelRect> painted = canvas.repaint(view, regions);

  Canvas one_by_one(folder, 1366, 768);
  std::set<std::pair<int, int>> wanted;
  for (const Rect& region : regions) {
    const PixelRect box = one_by_one.repaint(view, region);
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) wanted.emplace(x, y);
    }
  }
  std::set<std::pair<int, int>> covered;
  std::size_t count = 0;
  for (const PixelRect& box : painted) {
    ASSERT_FALSE(box.empty());
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x, ++count) covered.emplace(x, y);
    }
  }
  EXPECT_EQ(count, covered.size()) << "some pixels are in two boxes";
  EXPECT_TRUE(covered == wanted);
  const Pixels pixels = one_by_one.pixels();
  EXPECT_TRUE(picture() == std::vector<std::uint32_t>(pixels.row(0), pixels.row(pixels.height)));
}

TEST_F(CanvasTest, ATurnedTextLooksTheSameInEveryBoxThatRepaintsIt) {
  canvas.resize(512, 300);
  // At moments of a wobble, each a little further on. In capitals, which stay inside the box.
  Placement text = place(words("EAT YOUR BREAKFAST", {269.66, 391.1, 420, 64}, 40));
  text.motion = {20, [](double t) { return Pose{.scale = 1 + t / 50, .turn = t / 30}; }};
  show(holding({text}));
  View view;
  for (int moment = 0; moment < 20; ++moment) {
    SCOPED_TRACE(moment);
    tick();
    view.update(stage);
    canvas.repaint(view);
    const auto at_once = picture();
    for (double x = 240; x < 720; x += 37.3) canvas.repaint(view, Rect{x, 370, 37.3, 110});
    for (double y = 370; y < 480; y += 13.1) canvas.repaint(view, Rect{240, y, 480, 13.1});
    ASSERT_TRUE(picture() == at_once);
  }
}

TEST_F(CanvasTest, TextIsAsWideAsTheRulerSays) {
  for (const Font font : {Font{24}, Font{37, true}}) {
    const std::string words = "AVATAR’s office – 1·2 ";
    EXPECT_EQ(canvas.width(words + words, font), 2 * canvas.width(words, font));
    EXPECT_EQ(canvas.width("AVfi", font), canvas.width("iAfV", font));
    EXPECT_EQ(canvas.width("a\xff\xe2\x80z\xf0", font), canvas.width("az", font));

    wipe();
    canvas.text(words + "I", {10, 100}, font, {});
    const Rect line = marked();
    wipe();
    canvas.text("I", {10 + canvas.width(words, font), 100}, font, {});
    ASSERT_FALSE(marked().empty());
    EXPECT_NEAR(marked().right(), line.right(), 1);
    EXPECT_NEAR(marked().bottom(), 100, 1);
  }
}

TEST_F(CanvasTest, PicturesKeepTheirShapeAndAreDrawnOnceForAWholeMotion) {
  const Rect box{100, 100, 300, 100};
  canvas.picture("Square", box);
  EXPECT_EQ(marked(), (Rect{200, 100, 100, 100}));
  EXPECT_EQ(at(200, 100), red);

  const std::size_t cached = canvas.cached_bytes();
  canvas.pose({{2, 0}, {0, 2}, {}}, 0.5);
  canvas.picture("Square", box);
  EXPECT_NEAR(at(410, 390) & 0xff, 128, 1);
  EXPECT_EQ(canvas.cached_bytes(), cached);
}

TEST_F(CanvasTest, TellsThePartOfItsBoxThatAPictureCovers) {
  scratch.write("pictures/note.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)"
                R"(<rect x="0" y="16" width="64" height="32" fill="pink"/>)"
                R"(<rect x="4" y="4" width="4" height="4" fill="red" opacity="0.05"/></svg>)");
  scratch.write(
      "pictures/tall.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 16"><path d="M0 0h8v16H0z"/></svg>)");
  struct Case {
    const char* picture;
    Rect part;
  };
  // A wide picture in a square box, one all but invisible mark on it, one of another shape drawn
  // in the middle of the box, and one that cannot be read, which is taken to cover it all.
  for (const Case& each : {Case{"note", {0, 0.25, 1, 0.5}}, Case{"square", {0, 0, 1, 1}},
                           Case{"tall", {0.25, 0, 0.5, 1}}, Case{"missing", {0, 0, 1, 1}}}) {
    const Rect part = canvas.drawn_part(each.picture);
    EXPECT_NEAR(part.x, each.part.x, 0.01) << each.picture;
    EXPECT_NEAR(part.y, each.part.y, 0.01) << each.picture;
    EXPECT_NEAR(part.width, each.part.width, 0.01) << each.picture;
    EXPECT_NEAR(part.height, each.part.height, 0.01) << each.picture;
  }
}

TEST_F(CanvasTest, TellsWhereAPicturesPlateIs) {
  scratch.write("pictures/house.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)"
                R"(<rect x="0" y="0" width="64" height="64" fill="tan"/>)"
                R"(<rect id="plate" x="16" y="24" width="32" height="16" fill="white"/></svg>)");
  scratch.write("pictures/tall.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 64">)"
                R"(<rect id="plate" x="0" y="16" width="32" height="16" fill="white"/></svg>)");
  scratch.write("pictures/plain.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"/>)");
  struct Case {
    const char* picture;
    std::optional<Rect> plate;
  };
  // One of another shape is drawn in the middle of its square box.
  for (const Case& each :
       {Case{"house", Rect{0.25, 0.375, 0.5, 0.25}}, Case{"tall", Rect{0.25, 0.25, 0.5, 0.25}},
        Case{"plain", std::nullopt}, Case{"missing", std::nullopt}}) {
    const std::optional<Rect> plate = canvas.plate(each.picture);
    ASSERT_EQ(plate.has_value(), each.plate.has_value()) << each.picture;
    if (!plate) continue;
    EXPECT_NEAR(plate->x, each.plate->x, 0.001) << each.picture;
    EXPECT_NEAR(plate->y, each.plate->y, 0.001) << each.picture;
    EXPECT_NEAR(plate->width, each.plate->width, 0.001) << each.picture;
    EXPECT_NEAR(plate->height, each.plate->height, 0.001) << each.picture;
  }
}

TEST_F(CanvasTest, TurnedOrScaledPicturesAndTextsCoverTheirPlaceAndNoMore) {
  struct Case {
    const char* what;
    double scale, turn;
  };
  const Point middle{250, 150};
  for (const auto& [what, scale, turn] :
       {Case{"larger", 1.5, 0}, Case{"smaller", 0.55, 0}, Case{"a quarter turn", 1, pi / 2},
        Case{"half a turn, larger", 1.2, pi}, Case{"a turn of almost nothing", 1.05, 5e-18},
        Case{"mirrored", -1, 0}}) {
    SCOPED_TRACE(what);
    wipe();
    const Point axis = Point{std::cos(turn), std::sin(turn)} * scale;
    const Transform about_middle = Transform{.shift = middle} * Transform{axis, {-axis.y, axis.x}} *
                                   Transform{.shift = middle * -1};
    canvas.pose(about_middle, 1);
    canvas.picture("square", Rect::around(middle, {100, 100}));
    const Rect place = Rect::around(middle, {100 * std::abs(scale), 100 * std::abs(scale)});
    const Rect drawn = marked();
    EXPECT_NEAR(drawn.x, place.x, 1);
    EXPECT_NEAR(drawn.y, place.y, 1);
    EXPECT_NEAR(drawn.right(), place.right(), 1);
    EXPECT_NEAR(drawn.bottom(), place.bottom(), 1);
    EXPECT_EQ(at(place.x + 2, place.y + 2), red);
    EXPECT_EQ(at(place.right() - 2, place.bottom() - 2), red);

    // Faded, it lets as much of the white through all over.
    wipe();
    canvas.pose(about_middle, 0.5);
    canvas.picture("square", Rect::around(middle, {100, 100}));
    const std::uint32_t faded = at(middle.x, middle.y);
    EXPECT_EQ(faded >> 16, 0xffU);
    EXPECT_NEAR(faded & 0xff, 0x80, 1);
    EXPECT_EQ(at(place.x + 2, place.y + 2), faded);
    EXPECT_EQ(at(place.right() - 3, place.bottom() - 2), faded);

    // A text takes its colour and opacity whatever its pose: here half-hidden red on white.
    wipe();
    canvas.pose(about_middle, 1);
    canvas.text("HIH", middle + Point{-40, 15}, {40}, {red, 0.5});
    const Pixels pixels = canvas.pixels();
    int darkest = 255;
    for (const std::uint32_t* pixel = pixels.row(0); pixel != pixels.row(pixels.height); ++pixel) {
      const std::uint32_t rgb = *pixel & 0xffffff;
      ASSERT_EQ(rgb >> 16, 0xffU);
      ASSERT_EQ(rgb >> 8 & 0xff, rgb & 0xff);
      darkest = std::min<int>(darkest, rgb & 0xff);
    }
    EXPECT_NEAR(darkest, 0x80, 2);
  }
}

TEST_F(CanvasTest, AKeptFigureIsDrawnOnceForEachKeyAndSizeAndLaidDownWhereverItMoves) {
  int drawings = 0;
  const Rect box{100.4, 100.4, 100, 60};
  const auto draw = [&](Painter& painter) {
    ++drawings;
    painter.fill(Path::rounded(box, 0), {red});
  };
  canvas.kept("square", box, draw);
  EXPECT_EQ(marked(), (Rect{100, 100, 100, 60}));
  EXPECT_EQ(at(150, 130), red);

  // Faded and moved, it is the same pixels laid down again.
  wipe();
  canvas.pose({.shift = {10.2, 0}}, 0.5);
  canvas.kept("square", box, draw);
  EXPECT_EQ(drawings, 1);
  EXPECT_EQ(marked(), (Rect{111, 100, 100, 60}));
  EXPECT_NEAR(at(150, 130) & 0xff, 0x80, 1);

  // Grown, it is drawn in that pose, and kept as it was.
  wipe();
  canvas.pose({{2, 0}, {0, 2}, {10, 0}}, 1);
  canvas.kept("square", box, draw);
  EXPECT_EQ(drawings, 2);
  EXPECT_EQ(marked(), (Rect{210, 200, 201, 121}));
  canvas.pose({}, 1);
  canvas.kept("square", box, draw);
  EXPECT_EQ(drawings, 2);

  // Another key, or another size, is drawn afresh; and a figure kept inside one is kept too.
  canvas.kept("another", box, draw);
  canvas.kept("square", box.inset(10), draw);
  canvas.kept("outer", box, [&](Painter& painter) { painter.kept("inner", box, draw); });
  EXPECT_EQ(drawings, 5);
  canvas.kept("inner", box, draw);
  EXPECT_EQ(drawings, 5);

  // So is one whose size is less than a pixel from another's: each shows its own edge.
  const auto plate = [&](Rect where) {
    canvas.kept("plate", where,
                [where](Painter& painter) { painter.fill(Path::rounded(where, 0), {red}); });
  };
  plate({100, 400, 100, 60});
  plate({100, 470, 100.4, 60});
  EXPECT_EQ(at(199, 500), red);
  EXPECT_NEAR(at(200, 500) >> 8 & 0xff, 0x99, 2);
}

TEST_F(CanvasTest, AGroupIsDrawnOnceForItsMotionAndLaidDownAsOne) {
  constexpr std::uint32_t blue = 0x0000ff;
  int drawings = 0;
  const Rect box{100, 100, 100, 60};
  const auto draw = [&](Painter& painter, const Transform& transform, double opacity) {
    ++drawings;
    painter.pose(transform, opacity);
    painter.fill(Path::rounded(box, 0), {red});
    painter.pose(transform * Transform{.shift = {0, 30}}, opacity);
    painter.fill(Path::rounded({100, 100, 100, 30}, 0), {blue});
  };
  canvas.group(1, box, {}, 1, draw);
  EXPECT_EQ(marked(), box);
  EXPECT_EQ(at(150, 110), red);
  EXPECT_EQ(at(150, 140), blue);

  // Grown to twice its size about its middle and half faded, it is the same pixels laid down
  // again, which let the paper through evenly: its parts are not faded one over the other.
  wipe();
  canvas.group(1, box, {{2, 0}, {0, 2}, {-150, -130}}, 0.5, draw);
  EXPECT_EQ(drawings, 1);
  const Rect grown{50, 70, 200, 120};
  EXPECT_TRUE(marked().inset(-1).contains(grown));
  EXPECT_TRUE(grown.inset(-1).contains(marked()));
  EXPECT_NEAR(at(150, 90) & 0xff, 0x80, 2);
  EXPECT_NEAR(at(150, 170) >> 8 & 0xff, 0x80, 2);

  // The repaint that ends the frame that drew it keeps it, and one that passes it by forgets it.
  const std::vector<Rect> all{stage_box};
  canvas.repaint(empty, all);
  canvas.group(1, box, {}, 1, draw);
  EXPECT_EQ(drawings, 1);
  canvas.repaint(empty, all);
  canvas.repaint(empty, all);
  canvas.group(1, box, {}, 1, draw);
  EXPECT_EQ(drawings, 2);

  // A figure kept inside it, as a key that pops in, is the one laid down once it is still.
  int plates = 0;
  const auto plate = [&](Painter& painter) {
    ++plates;
    painter.fill(Path::rounded(box, 8), {red});
  };
  canvas.group(3, box, {{2, 0}, {0, 2}, {-150, -130}}, 1,
               [&](Painter& painter, auto&, double) { painter.kept("plate", box, plate); });
  canvas.pose({}, 1);
  canvas.kept("plate", box, plate);
  EXPECT_EQ(plates, 1);

  // A film does not stand still in one, even beside a kept figure: such a group is drawn as it
  // is, each time.
  scratch.write("films/grey.ogv", greying_film(5));
  for (const int frame : {1, 3}) {
    canvas.group(2, box, {}, 1, [&](Painter& painter, const Transform& transform, double) {
      painter.pose(transform, 1);
      painter.film("grey", frame, box);
      painter.kept("plate", {0, 0, 10, 10}, plate);
    });
    EXPECT_NEAR(at(150, 130) & 0xff, frame * 40, 4) << frame;
  }
}

TEST_F(CanvasTest, ThePicturesOfARepaintAreDrawnSideBySideAsEachWouldBeAlone) {
  scratch.write("pictures/disc.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                                     R"(<circle cx="4" cy="4" r="3.5" fill="#0a0"/></svg>)");
  const auto picture_of = [](std::string name, Rect box) {
    return place(Symbol{.figure = Figure{box, [name, box](Painter& painter, const Look&) {
                                           painter.picture(name, box);
                                         }}});
  };
  // Two of one at one size, sizes of no whole pixels, one that is turned, and one with no file.
  Placement turned = picture_of("disc", {600, 300, 120, 120});
  turned.motion = {5, [](double) { return Pose{.turn = 0.3}; }};
  show(holding(
      {picture_of("square", {10, 10, 100, 100}), picture_of("disc", {200.4, 10.2, 150.3, 150.7}),
       picture_of("square", {400, 10, 100, 100}), picture_of("square", {10, 300, 37.5, 37.5}),
       turned, picture_of("nowhere", {300, 300, 100, 100})}));
  View view;
  view.update(stage);
  const std::vector<Rect> all{stage_box};
  canvas.repaint(view, all);

  Canvas alone(folder, 960, 540);
  alone.repaint(view);
  const Pixels pixels = alone.pixels();
  EXPECT_TRUE(picture() == std::vector<std::uint32_t>(pixels.row(0), pixels.row(pixels.height)));
  // None was drawn twice, for want of being found.
  EXPECT_EQ(canvas.cached_bytes(), alone.cached_bytes());
  EXPECT_EQ(at(60, 60), red);
}

TEST_F(CanvasTest, GroupsThatStartTogetherAreDrawnSideBySideAsEachWouldBeAlone) {
  canvas.resize(1366, 768);
  // Cards that pop in at once, each with a picture, a word, a kept plate and a group inside it.
  const auto card = [](Rect box, const std::string& word) {
    const auto plate = [box](Painter& painter, const Look&) {
      painter.kept("plate " + std::to_string(box.width), box,
                   [box](Painter& on) { on.fill(Path::rounded(box, 12), {0x3366cc}); });
    };
    const auto picture = [box](Painter& painter, const Look&) {
      painter.picture("square", box.inset(20));
    };
    Placement wobbling = place(holding({place(words(word, box.inset(30, 40), 24))}));
    wobbling.motion = {9, [](double t) { return Pose{.turn = t / 10}; }};
    Placement popping = place(holding({place(Symbol{.figure = Figure{box, plate}}),
                                       place(Symbol{.figure = Figure{box, picture}}), wobbling}));
    popping.motion = {4, [](double t) { return Pose{.scale = 0.5 + t / 8, .opacity = t}; }};
    return popping;
  };
  show(holding({card({100.5, 100, 200, 160}, "HEN"), card({400, 100.3, 180, 180}, "COW"),
                card({650, 300, 220, 120.7}, "DUCK"), place(shape({100, 400, 300, 80}))}));
  View view;
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(repaints_as_one_region(view));
    tick();
  }
}

TEST_F(CanvasTest, AGroupStartedByARepaintThatFailsIsStartedAgain) {
  // Cards that grow in together, under a figure whose drawing fails once they have started.
  bool fails = true;
  Placement growing = place(
      holding({place(shape({100, 100, 200, 120})), place(words("HEN", {120, 120, 160, 80}))}));
  growing.motion = {6, [](double t) { return Pose{.scale = 0.5 + t / 10}; }};
  const Rect over{150, 150, 60, 40};
  const auto failing = [&fails, over](Painter& painter, const Look&) {
    if (fails) throw std::runtime_error("cannot draw it");
    painter.fill(Path::rounded(over, 0), {red});
  };
  show(holding({growing, place(Symbol{.figure = Figure{over, failing}})}));
  View view;
  view.update(stage);
  EXPECT_THROW(canvas.repaint(view, view.changes()), std::runtime_error);
  fails = false;
  tick();
  EXPECT_TRUE(repaints_as_one_region(view));
}

TEST_F(CanvasTest, TheFiguresThatARepaintKeepsAreDrawnSideBySideAsEachWouldBeAlone) {
  canvas.resize(1366, 768);
  std::map<std::string, int> drawings;  // By the canvas, of each kept figure.
  bool is_mine = false;
  const auto count = [&](const std::string& key) {
    if (is_mine) ++drawings[key];
  };
  const auto kept = [&](const std::string& key, Rect box, Colour colour, bool nested) {
    return Figure{box, [&, key, box, colour, nested](Painter& painter, const Look&) {
                    painter.kept(key, box, [&, key, box, colour, nested](Painter& on) {
                      count(key);
                      on.fill(Path::rounded(box, 16), colour);
                      on.picture("square", box.inset(box.width / 4, box.height / 4));
                      on.text(key, box.origin() + Point{10, 30}, {24}, {});
                      if (nested) {
                        on.kept(key + " inner", box.inset(8), [&, key, box](Painter& inner) {
                          count(key + " inner");
                          inner.stroke(Path::rounded(box.inset(8), 8), {{0x0000ff}, 3});
                        });
                      }
                    });
                  }};
  };
  // A large one that several threads lay between them, one of no whole pixels with another kept
  // inside it, one that turns and one that fades in, which are drawn in their pose instead.
  Placement turning = place(Symbol{.figure = kept("turning", {100, 380, 200, 100}, {0x00aa00}, 0)});
  turning.motion = {4, [](double t) { return Pose{.turn = t / 10}; }};
  Placement fading = place(Symbol{.figure = kept("fading", {400, 380, 200, 100}, {0xaa00aa}, 0)});
  fading.motion = {4, [](double t) { return Pose{.opacity = t / 3}; }};
  show(holding({place(Symbol{.figure = kept("large", {20, 20, 520, 320}, {0xffcc00}, false)}),
                place(Symbol{.figure = kept("small", {600.3, 40.6, 210.5, 130.2}, {0x3366cc}, 1)}),
                turning, fading}));
  View view;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    std::size_t cached_alone = 0;
    ASSERT_TRUE(repaints_as_one_region(view, &cached_alone, &is_mine));
    if (frame == 0) {
      EXPECT_EQ(canvas.cached_bytes(), cached_alone);
    }
    tick();
  }
  // Each was drawn once to be kept, and not again for want of being found. The turning one is
  // upright at first and then drawn in its pose; the fading one is looked ahead at unseen first.
  const std::map<std::string, int> once{
      {"large", 1}, {"small", 1}, {"small inner", 1}, {"turning", 3}, {"fading", 2}};
  EXPECT_EQ(drawings, once);
}

TEST_F(CanvasTest, AheadItMakesPicturesAndNothingElse) {
  canvas.make_ahead([](Painter& painter) {
    painter.text("HIH", {100, 100}, {40}, {});
    painter.kept("square", {100, 100, 50, 50}, [](Painter& on) {
      on.fill(Path::rounded({100, 100, 50, 50}, 0), {red});
    });
  });
  EXPECT_EQ(canvas.cached_bytes(), 0);
  canvas.make_ahead([](Painter& painter) {
    painter.kept("square", {100, 100, 50, 50}, [](Painter& on) {
      on.picture("square", {0, 0, 100, 100});
    });
  });
  EXPECT_GT(canvas.cached_bytes(), 0);
  EXPECT_TRUE(marked().empty());
}

TEST_F(CanvasTest, KeepsItsPicturesForNewPixelsUntilTheScaleChanges) {
  std::vector<std::uint32_t> window(960 * 600);
  canvas.picture("square", {0, 0, 100, 100});
  const std::size_t cached = canvas.cached_bytes();
  // The same scale, with bars above and below.
  canvas.paint_on({window.data(), 960, 600});
  EXPECT_EQ(canvas.cached_bytes(), cached);
  canvas.picture("square", {0, 0, 100, 100});
  EXPECT_EQ(canvas.pixels().rgb(50, 80), red);
  EXPECT_EQ(canvas.cached_bytes(), cached);

  canvas.resize(1920, 1080);
  EXPECT_EQ(canvas.cached_bytes(), 0);
}

TEST_F(CanvasTest, KeepsNoMoreThanAFewScreensOfPictures) {
  for (double side = 400; side < 440; ++side) canvas.picture("square", {0, 0, side, side});
  EXPECT_LT(canvas.cached_bytes(), 3 * 960 * 540 * 4);
  wipe();
  canvas.picture("square", {0, 0, 400, 400});
  EXPECT_EQ(marked(), (Rect{0, 0, 400, 400}));
}

TEST_F(CanvasTest, WhatIsKeptIsClearWhereverItsMemoryWasBefore) {
  const Rect box{100, 100, 300, 200};
  const std::vector<Rect> all{stage_box};
  const auto fill = [&](Painter& painter, const Transform& transform, double opacity) {
    painter.pose(transform, opacity);
    painter.fill(Path::rounded(box, 0), {red});
  };
  const auto spot = [&](Painter& painter, const Transform& transform, double opacity) {
    painter.pose(transform, opacity);
    painter.fill(Path::rounded({100, 100, 10, 10}, 0), {red});
  };
  canvas.group(1, box, {}, 1, fill);
  for (int i = 0; i < 3; ++i) canvas.repaint(empty, all);  // Which forgets it.
  canvas.group(2, box, {}, 1, spot);
  EXPECT_EQ(marked(), (Rect{100, 100, 10, 10}));
}

TEST_F(CanvasTest, NonsenseDrawsNothingAndSpoilsNothing) {
  scratch.write("pictures/empty.svg", "");
  scratch.write("pictures/cut.svg", std::string(red_square).substr(0, 70));
  scratch.write("pictures/words.svg", "no picture");
  scratch.write("films/words.ogv", "no film");
  const Rect box{0, 0, 50, 50};
  for (const char* name : {"absent", "empty", "cut", "words", "\xff", ""}) {
    canvas.picture(name, box);
    canvas.film(name, 0, box);
  }
  canvas.text("\xff\xc0\x80\n\xf7\xbf\xbf\xbf", {50, 50}, {}, {});
  for (const double bad : {nan, 1e300, -1e9, std::numeric_limits<double>::infinity()}) {
    canvas.pose({}, 1);
    canvas.picture("square", {0, 0, bad, 50});
    canvas.picture("square", {bad, 0, 50, 50});
    canvas.text("a", {50, 50}, {bad}, {});
    canvas.text("a", {50, bad}, {}, {});
    canvas.fill(Path::line({0, 0}, {50, 50}).line_to({bad, 0}), {});
    canvas.stroke(Path::line({0, 0}, {bad, 50}), {{}, 2, 1});
    canvas.stroke(Path::line({0, 0}, {50, 50}), {{}, bad});
    canvas.ink({{}, {{{0, 0}, {bad, bad}}}});
    canvas.repaint(empty, {bad, bad, 50, 50});
    for (const double scale : {bad, 0.0}) {
      canvas.pose({{scale, 0}, {0, scale}, {}}, 1);
      canvas.fill(Path::rounded(box, 4), {});
      canvas.picture("square", box);
    }
  }
  EXPECT_TRUE(marked().empty());
  canvas.pose({}, 1);
  canvas.picture("square", box);
  EXPECT_EQ(marked(), box);
}

TEST_F(CanvasTest, InkAddsOnlyWhatIsNewUntilItMovesOrIsRubbedOut) {
  Ink ink{{{red}, 6}, {{{10, 10}, {50, 10}}}};
  const auto draw = [&](Point shift) {
    wipe();
    canvas.pose({.shift = shift}, 1);
    canvas.ink(ink);
    return marked();
  };
  EXPECT_EQ(draw({}), (Rect{7, 7, 46, 6}));
  EXPECT_EQ(at(30, 10), red);

  // Changing a segment behind the painter's back shows whether it is drawn again.
  ink.segments = {{{50, 10}, {50, 20}}, {{50, 20}, {50, 90}}};
  EXPECT_EQ(draw({}), (Rect{7, 7, 46, 86}));
  EXPECT_EQ(draw({100, 0}), (Rect{147, 7, 6, 86}));
  ink.segments = {{{20, 20}, {20, 20}}};
  EXPECT_EQ(draw({100, 0}), (Rect{117, 17, 6, 6}));
}

TEST_F(CanvasTest, FilmShowsAnyFrameInAnyOrderAndHoldsItsLast) {
  scratch.write("films/grey.ogv", greying_film(5));
  for (const int frame : {0, 1, 3, 3, 1, 4, 99, 0}) {
    canvas.film("grey", frame, {100, 100, 320, 180});
    EXPECT_NEAR(at(260, 190) & 0xff, std::min(frame, 4) * 40, 4) << frame;
  }
  EXPECT_EQ(marked(), (Rect{100, 100, 320, 180}));
}

TEST_F(CanvasTest, ADamagedFilmShowsOnePictureForAFrameThoughItsDecoderGoesOn) {
  // More than a megabyte of nothing before the first frame: the search for it gives up once, and
  // the lookahead, asked for the frame after, finds it meanwhile.
  std::string bytes = greying_film(5);
  std::size_t pictures = 0;
  for (int page = 0; page < 3; ++page) pictures = bytes.find("OggS", pictures + 1);
  bytes.insert(pictures, std::size_t{3} << 19, '\0');
  scratch.write("films/grey.ogv", bytes);
  const Rect box{100, 100, 320, 180};
  canvas.film("grey", 0, box);
  const auto first = at(260, 190);
  for (int again = 0; again < 3; ++again) {
    canvas.film("grey", 0, box);
    EXPECT_EQ(at(260, 190), first);
  }
  canvas.film("grey", 3, box);
  EXPECT_NEAR(at(260, 190) & 0xff, 3 * 40, 4);
}

TEST_F(CanvasTest, AnEnlargedFilmIsSmoothAndLooksTheSameInEveryBoxThatRepaintsIt) {
  constexpr int side = 32;
  content::FilmEncoder encoder(side, side);
  std::vector<std::uint32_t> stripes(side * side);
  for (int i = 0; i < side * side; ++i) stripes[i] = i % side < side / 2 ? 0x000000 : 0xa0a0a0;
  encoder.add({stripes.data(), side, side}, true);
  scratch.write("films/stripes.ogv", encoder.file());
  const Rect screen{100.3, 80.6, 300, 300};
  show(holding({place({.figure = Figure{screen, [&](Painter& painter, const Look&) {
                                          painter.film("stripes", 0, screen);
                                        }}})}));
  View view;
  view.update(stage);
  canvas.repaint(view);
  const auto at_once = picture();
  for (double y = 70; y < 400; y += 17.3) canvas.repaint(view, Rect{90, y, 330, 17.3});
  EXPECT_TRUE(picture() == at_once);
  // Black on the left and grey on the right, with shades between them rather than a step.
  EXPECT_EQ(marked(), (Rect{100, 81, 300, 300}));
  EXPECT_LT(at(120, 230) & 0xff, 40U);
  EXPECT_NEAR(at(380, 230) & 0xff, 0xa0, 16);
  std::set<std::uint32_t> shades;
  for (int x = 200; x < 300; ++x) shades.insert(at(x, 230) & 0xff);
  EXPECT_GT(shades.size(), 8U);
}

TEST_F(CanvasTest, DamagedPicturesAndFilmsStayInTheirBox) {
  const std::string film = greying_film(5);
  for (unsigned seed = 0; seed < 40; ++seed) {
    scratch.write("films/" + std::to_string(seed) + ".ogv", damaged(film, seed));
    scratch.write("pictures/" + std::to_string(seed) + ".svg", damaged(red_square, seed));
  }
  const Rect box{100, 100, 64, 64};
  for (unsigned seed = 0; seed < 40; ++seed) {
    for (const int frame : {0, 9, 2}) canvas.film(std::to_string(seed), frame, box);
    canvas.picture(std::to_string(seed), box);
  }
  canvas.picture("square", box);
  EXPECT_EQ(marked(), box);
  EXPECT_EQ(at(130, 130), red);
}

}  // namespace
}  // namespace tolva::testing
