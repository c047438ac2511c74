#include <cmath>
#include <optional>

#include "scene/strokes.hpp"
#include "scene/theme.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {
namespace {

class Handwriting : public MovieTest {
 protected:
  /// How many strokes the pencil has still to make.
  double unwritten() {
    view.update(stage);
    double strokes = 0;
    for (const View::Sight& sight : view.sights()) strokes += 1 - sight.progress;
    return strokes;
  }
  std::size_t segments() { return clip("pad").memory<Ink>().segments.size(); }

  /// `first` written on the first of four cards, each beside a large picture, and `others` on
  /// the rest: there letters stand at their smallest.
  static std::string in_four_cards(const std::string& first, const std::string& others) {
    std::string cards;
    for (const std::string& writing : {first, others, others, others}) {
      cards += (cards.empty() ? "{row: [{picture: key, zoom: 2.4}, {writing: \""
                              : ", {row: [{picture: key, zoom: 2.4}, {writing: \"") +
               writing + "\"}]}";
    }
    return "{kind: clip, columns: 2, cards: [" + cards + "]}";
  }

  View view;
};

TEST_F(Handwriting, EveryCharacterSitsOnTheLinesAndNoOtherIsAccepted) {
  using namespace scene;
  for (const char c : std::string_view("abcdefghijklmnopqrstuvwxyz0123456789")) {
    double low = 1000;
    double high = -1000;
    for (const Stroke& stroke : strokes_of(c)) {
      low = std::min(low, std::ranges::min(stroke, {}, &Point::y).y);
      high = std::max(high, std::ranges::max(stroke, {}, &Point::y).y);
    }
    const auto among = [c](std::string_view all) { return all.find(c) != all.npos; };
    EXPECT_NEAR(low, among("gjpqy") ? ruling::bottom : ruling::base, 1) << c;
    if (among("ijt")) continue;
    EXPECT_NEAR(high, among("bdfhkl0123456789") ? ruling::top : ruling::middle, 1) << c;
  }
  EXPECT_THROW(read("{kind: clip, writing: Cat}"), Problem);
}

TEST(Strokes, DigitsAreWrittenInOneGoButFourAndFive) {
  // A 9 is a round and its stem in one go, as a child writes it, with one place to begin.
  for (const char c : std::string_view("0123456789")) {
    EXPECT_EQ(scene::strokes_of(c).size(), c == '4' || c == '5' ? 2U : 1U) << c;
  }
}

/// Counts the rings drawn in the green of a start, where the strokes after a letter's first begin,
/// and the stroke numbers written in that green, with the middle of each; and keeps the broad
/// bands of the guides, and the given letters' lines, with how far each reaches to either side.
class Rings : public BlankPainter {
 public:
  void stroke(const Path& path, const Pen& pen) override {
    rings += pen.colour.rgb == green;
    if (pen.dash == 0 && pen.width > 4 && pen.colour.rgb != green) {
      std::vector<Point> points;
      for (const Path::Step& step : path.steps) {
        if (step.verb == Path::Verb::move && !points.empty()) {
          lines.emplace_back(std::exchange(points, {}), pen.width / 2);
        }
        if (step.verb != Path::Verb::close) points.push_back(step.points[0]);
      }
      if (!points.empty()) lines.emplace_back(points, pen.width / 2);
    }
  }
  void text(std::string_view words, Point baseline, Font font, Colour colour) override {
    if (colour.rgb != green) return;
    numbers += words;
    middles.push_back(baseline + Point{font.size * 0.3, -font.size * 0.35});
    size = font.size;
  }
  /// How near a number's middle comes to a band or a line, beyond its reach.
  double nearest_line() const {
    double least = 1e9;
    for (const Point& at : middles) {
      for (const auto& [points, reach] : lines) {
        for (std::size_t i = 1; i < points.size(); ++i) {
          const Point along = points[i] - points[i - 1];
          const Point off = at - points[i - 1];
          const double squared = std::max(1e-9, along.x * along.x + along.y * along.y);
          const double t = std::clamp((off.x * along.x + off.y * along.y) / squared, 0.0, 1.0);
          const Point near = points[i - 1] + along * t;
          least = std::min(least, std::hypot(at.x - near.x, at.y - near.y) - reach);
        }
      }
    }
    return least;
  }

  static constexpr std::uint32_t green = 0x22A559;
  int rings = 0;
  std::string numbers;
  std::vector<Point> middles;
  double size = 0;
  std::vector<std::pair<std::vector<Point>, double>> lines;
};

// A letter by itself that begins at more than one mark has its marks numbered, in the order of
// its strokes, beside them and clear of its own lines and of the letters beside it, as large as
// a page gives them and as small as a card of four does. Letters in a word stand too close for
// numbers to be read as theirs, and have none; nor rings, which beside the dots of the letters
// round them would crowd into a row of marks: each shows only where it begins.
TEST_F(Handwriting, EachStrokeAfterTheFirstOfALetterByItselfBeginsAtARingOrIsNumbered) {
  // The letters to trace, how many strokes they have after the first that begin elsewhere, and
  // the numbers written: by each mark, or beside the arrows of strokes that begin at one place,
  // as the two of a 4 and of a 5 do.
  struct Letters {
    const char* writing;
    int rings;
    const char* numbers;
    bool also_smallest = true;
  };
  for (const Letters& each : {Letters{"(l)", 0, ""},
                              {"(k)", 1, "12"},
                              {"(i)", 1, "12"},
                              {"(t)", 1, "12"},
                              {"(m)", 2, "123", false},
                              {"(i j k p f t x l)", 7, "12121212121212", false},
                              {"(ik)", 0, ""},
                              {"(4)", 0, "12"},
                              {"(45)", 0, "1212"}}) {
    std::vector<std::string> sizes{std::string("{kind: clip, writing: \"") + each.writing + "\"}"};
    if (each.also_smallest) sizes.push_back(in_four_cards(each.writing, "l"));
    for (const std::string& yaml : sizes) {
      show(yaml);
      tick(5);
      view.update(stage);
      Rings painted;
      view.paint(painted);
      EXPECT_EQ(painted.rings, each.rings) << yaml;
      EXPECT_EQ(painted.numbers, each.numbers) << yaml;
      if (painted.numbers.empty() || each.rings == 0) continue;
      EXPECT_GT(painted.nearest_line(), painted.size * 0.3) << yaml;
    }
  }
}

TEST_F(Handwriting, ADemonstrationStartsAfreshAtEachTouchAndSpeaksEachTime) {
  show(R"(
kind: clip
show: {class: demo, kind: demo button, start: 5, stop: 25, writing: "*5*", says: snd/5.mp3}
)");
  tick(10);
  EXPECT_EQ(unwritten(), 2);
  click("button_2");
  EXPECT_FALSE(clip("ind_1").visible());
  tick(10);
  EXPECT_NEAR(unwritten(), 1.2, 0.15);
  click("button_2");
  EXPECT_EQ(clip("demo").frame(), 5);
  tick(40);
  EXPECT_EQ(clip("demo").frame(), 25);
  EXPECT_EQ(unwritten(), 2);
  EXPECT_EQ(heard(), (Heard{"snd/5.mp3", "snd/5.mp3"}));
}

/// Notes the colour of every stroke, in the order in which they are drawn.
class Strokes : public BlankPainter {
 public:
  void stroke(const Path&, const Pen& pen) override { colours.push_back(pen.colour.rgb); }

  std::vector<std::uint32_t> colours;
};

// The class traces the letter once the pencil has shown it: its guide, dashes and green dot must
// still be there to trace over, not lie under the pencil's ink.
TEST_F(Handwriting, ADemonstrationEndsOnTheGuideThatItBeganWith) {
  Clip& demo = show(R"({kind: demo button, stop: 60, hint: none, writing: "*m*"})");
  const auto strokes = [&] {
    view.update(stage);
    Strokes painted;
    view.paint(painted);
    return painted.colours;
  };
  tick(5);
  const std::vector<std::uint32_t> before = strokes();
  click("button_2");
  bool shown_whole = false;
  for (int ticks = 0; ticks < 100 && demo.frame() < 60; ++ticks) {
    tick();
    shown_whole = shown_whole || unwritten() == 0;
  }
  EXPECT_TRUE(shown_whole);
  tick(10);
  EXPECT_EQ(strokes(), before);
}

TEST_F(Handwriting, ADemonstrationThatWaitsOnItsStartFramePlaysAtEverySecondTouch) {
  Clip& demo = show(R"({kind: demo button, waits: 2, stop: 20, hint: none, writing: "*i*"})");
  tick(5);
  for (const int rest : {20, 2, 20}) {
    click("button_2");
    tick(30);
    EXPECT_EQ(demo.frame(), rest);
  }
}

TEST_F(Handwriting, APadDrawsWhileThePointerIsDownAndRepaintsOnlyTheNewSegment) {
  show("{kind: tracing pad, class: pad, width: 2, hint: tea_1}");
  stage.move({10, 10});
  stage.press({20, 20});
  stage.release({20, 20});
  stage.move({30, 30});
  EXPECT_EQ(segments(), 0);
  EXPECT_FALSE(clip("tea_1").visible());

  stage.press({100, 150});
  stage.move({400, 300});
  view.update(stage);
  stage.move({410, 300});
  const Rect repainted = view.update(stage);
  EXPECT_TRUE(repainted.contains(Rect{399, 299, 12, 2}));
  EXPECT_LT(repainted.width, 30);
  EXPECT_EQ(segments(), 2);
  EXPECT_EQ(clip("pad").memory<Ink>().segments.front().from, (Point{100, 150}));
}

TEST_F(Handwriting, APadsHintSaysItsOwnNoteWhereItHasOneAndGoesAtThePress) {
  const auto words = [&] {
    std::string all;
    for (const Clip* each : family_of(clip("tea_1"))) {
      if (each->symbol().figure) all += each->symbol().figure->text;
    }
    return all;
  };
  show("{kind: tracing pad, hint: tea_1}");
  EXPECT_EQ(words(), "Draw with your finger or the mouse.");
  show("{kind: tracing pad, hint: tea_1, note: Trace the words with your finger.}");
  EXPECT_EQ(words(), "Trace the words with your finger.");
  stage.press({20, 20});
  EXPECT_FALSE(clip("tea_1").visible());
}

TEST_F(Handwriting, TheEraserBringsACleanPadThatDrawsAgain) {
  for (const std::string eraser : {"{class: holder}", "{class: holder, wiring: 11, stop: 11}"}) {
    show("{kind: tracing pad, name: pad, eraser: " + eraser + "}");
    tick(12);
    for (int time = 0; time < 2; ++time) {
      drag("pad", Point{50, 50});
      EXPECT_EQ(segments(), 1);
      click("remove_1");
      tick();
      EXPECT_EQ(segments(), 0);
      EXPECT_FALSE(clip("holder").playing());
    }
  }
}

TEST_F(Handwriting, TheWritingPickerWakesAfterItsIntroAndWritesALetterAgain) {
  Clip& picker = show(R"(
kind: letter writing picker
wiring: 31
hint: blink
column: [{button: aBtn, letter: a}, {button: bBtn, letter: n, label: cur_b}]
)");
  // What to do is said when the letters turn yellow, not while they are still asleep.
  tick(20);
  EXPECT_EQ(words_in_view().find("Touch a yellow letter."), std::string::npos);
  click("bBtn");
  tick(20);
  EXPECT_EQ(picker.frame(), 31);
  EXPECT_NE(words_in_view().find("Touch a yellow letter."), std::string::npos);
  for (int time = 0; time < 2; ++time) {
    click("bBtn");
    EXPECT_EQ(picker.frame(), picker.symbol().labels.at("cur_b"));
    tick(20);
    EXPECT_EQ(picker.frame(), 43);
    EXPECT_GT(unwritten(), 2);
    tick(200);
    EXPECT_EQ(unwritten(), 0);
  }
  EXPECT_FALSE(clip("blink").visible());
}

// Nothing hides the hand of this picker when a letter is picked, so it goes by itself once it
// has tapped, rather than point at the first letter while another is written.
TEST_F(Handwriting, AHandThatNoPickHidesFadesAfterItsTaps) {
  show(R"(
kind: letter writing picker
wiring: 5
hint: blink
hint_stays: yes
column: [{button: aBtn, letter: a, hint: blink, hint_waits: 24}, {button: bBtn, letter: b}]
)");
  tick(10);
  EXPECT_FALSE(in_view("blink")) << "while the class looks first";
  tick(30);
  EXPECT_TRUE(in_view("blink"));
  click("bBtn");
  tick(120);
  EXPECT_TRUE(clip("blink").visible());
  EXPECT_FALSE(in_view("blink"));
}

TEST_F(Handwriting, ThePagePickerTurnsPagesThroughAPad) {
  Clip& holder = show(R"(
kind: clip
show:
  class: picker
  kind: letter page picker
  hint: parent.blink
  column: [{button: aBtn, letter: m}, {button: bBtn, letter: n, as_clip: yes}]
also: {kind: tracing pad}
)");
  click("bBtn");
  EXPECT_FALSE(stage.shows_hand());
  EXPECT_EQ(clip("picker").frame(), 3);
  click("aBtn");
  tick(5);
  EXPECT_EQ(clip("picker").frame(), 2);
  EXPECT_FALSE(holder.child("blink").visible());
}

// The page is where the pupil writes: a stroke that runs off it over the heading, the footer or
// the arrows leaves ink only up to the page's edge.
TEST_F(Handwriting, APadInksOnlyItsOwnBox) {
  struct Case {
    Point from, to;
    std::vector<Point> inked;  // The ends of the one segment drawn, or none.
  };
  const Rect page = theme::body;
  const double top = page.y, foot = page.bottom();
  for (const auto& [from, to, inked] : {
           Case{{100, 200}, {300, 250}, {{100, 200}, {300, 250}}},
           Case{{100, 200}, {100, 60}, {{100, 200}, {100, top}}},
           Case{{500, 400}, {500, 520}, {{500, 400}, {500, foot}}},
           Case{{200, 50}, {200, 530}, {{200, top}, {200, foot}}},
           Case{{20, 150}, {60, 150}, {{page.x, 150}, {60, 150}}},
           Case{{100, 60}, {400, 80}, {}},
           Case{{880, 500}, {900, 510}, {}},
       }) {
    show("{kind: tracing pad, class: pad}");
    ASSERT_EQ(clip("pad").box(), page);
    stage.press(from);
    stage.move(to);
    stage.release(to);
    std::vector<Point> drawn;
    for (const Ink::Segment& segment : clip("pad").memory<Ink>().segments) {
      drawn.insert(drawn.end(), {segment.from, segment.to});
    }
    EXPECT_EQ(drawn, inked) << from.x << "," << from.y << " to " << to.x << "," << to.y;
  }
}

// Each letter is traced on a clean page, with the eraser at hand, and the ink stays on it.
TEST_F(Handwriting, EachPageOfThePagePickerHasAPadOfItsOwn) {
  show(R"(
kind: letter page picker
pad: {name: pad, eraser: {}}
column: [{button: aBtn, letter: m}, {button: bBtn, letter: n}]
)");
  EXPECT_EQ(find("pad"), nullptr);
  click("aBtn");
  tick(3);
  const Rect page = clip("pad").box();
  EXPECT_TRUE(theme::body.contains(page));
  EXPECT_GT(page.x, clip("aBtn").box().right());
  stage.press(page.centre());
  stage.move({page.centre().x, 20});
  stage.release({page.centre().x, 20});
  ASSERT_EQ(segments(), 1);
  EXPECT_EQ(clip("pad").memory<Ink>().segments[0].to, (Point{page.centre().x, page.y}));
  for (const char* letter : {"bBtn", "aBtn"}) {
    click(letter);
    tick(3);
    EXPECT_EQ(segments(), 0) << letter;
    EXPECT_TRUE(in_view("remove_1")) << letter;
    drag("pad", Point{page.x + 10, page.y + 10});
    EXPECT_EQ(segments(), 1) << letter;
  }
}

/// The broad guides of letters to trace, and the dashes along them, as the stage draws them.
struct Guides : BlankPainter {
  void stroke(const Path& path, const Pen& pen) override {
    if (path.steps.empty()) return;
    if (pen.dash > 0 && pen.width > 2) dashes.push_back(pen);
    if (pen.dash == 0 && pen.width > 4) bands.push_back(pen);
  }
  std::vector<Pen> dashes, bands;
};

/// How far a colour on white stands out, as the ratio of their luminances.
double against_white(Colour colour) {
  const auto channel = [&](int shift) {
    const double c = ((colour.rgb >> shift) & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
  return 1.05 / (luminance + 0.05);
}

// Seen from the back of a room, on a projector: the band must show against the page and its
// dashes must be drawn thick enough not to vanish, even where eight letters share one card.
TEST_F(Handwriting, GuidesToTraceStandOutFromThePageAtEverySize) {
  for (const char* yaml : {
           R"y({kind: clip, column: [{card: {writing: "(i) (j) _ _ _ _ (o) (p)"}},
               {columns: 4, cards: [{picture: key}, {picture: key}, {picture: key}, {picture: key}]}]})y",
           R"y({kind: clip, columns: 2, cards: [{writing: "(quilt)"}, {writing: "(rat)"},
               {writing: "(sun)"}, {writing: "(tiger)"}]})y",
           R"y({kind: clip, writing: "(a)"})y",
       }) {
    show(yaml);
    tick(5);
    view.update(stage);
    Guides guides;
    view.paint(guides);
    ASSERT_FALSE(guides.bands.empty()) << yaml;
    ASSERT_FALSE(guides.dashes.empty()) << yaml;
    for (const Pen& band : guides.bands) {
      EXPECT_GT(against_white(band.colour), 1.9) << yaml;
      EXPECT_GE(band.width, 8) << yaml;
    }
    for (const Pen& dash : guides.dashes) {
      EXPECT_GT(against_white(dash.colour), 7) << yaml;
      EXPECT_GE(dash.width, 3) << yaml;
    }
  }
}

// What the pencil writes, it writes over guides; once it has written all, the word stands clean
// like the given letters, with no band or green dot peeping out round a small nib. Guides to
// trace stay.
TEST_F(Handwriting, GuidesUnderThePencilGoOnceItHasWritten) {
  for (const auto& [line, stay] : {std::pair{"*pilot*", false}, {"(pilot)", true}}) {
    show(std::string("{kind: clip, length: 300, stop: 300, columns: 3, cards: [{writing: \"") +
         line + "\", wait: 1}, {picture: key}, {picture: key}]}");
    tick(3);
    view.update(stage);
    Guides writing;
    view.paint(writing);
    EXPECT_FALSE(writing.dashes.empty()) << line;
    tick(290);
    view.update(stage);
    Guides written;
    view.paint(written);
    EXPECT_EQ(written.dashes.empty(), !stay) << line;
  }
}

/// The bounds of a path's points, which for a circle are its own.
Rect bounds_of(const Path& path) {
  Point low{1e9, 1e9};
  Point high{-1e9, -1e9};
  for (const Path::Step& step : path.steps) {
    const int points = step.verb == Path::Verb::curve ? 3 : step.verb == Path::Verb::close ? 0 : 1;
    for (int i = 0; i < points; ++i) {
      low = {std::min(low.x, step.points[i].x), std::min(low.y, step.points[i].y)};
      high = {std::max(high.x, step.points[i].x), std::max(high.y, step.points[i].y)};
    }
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool is_curved(const Path& path) {
  return std::ranges::any_of(path.steps,
                             [](const Path::Step& step) { return step.verb == Path::Verb::curve; });
}

constexpr std::uint32_t start_green = 0x22A559;

/// The green dots where letters begin.
struct Starts : BlankPainter {
  void fill(const Path& path, Colour colour) override {
    // A dot is round; the arrows beside it are green too, but straight.
    if (colour.rgb == start_green && is_curved(path)) dots.push_back(bounds_of(path));
  }
  /// The least distance between the middles of two dots side by side on one line.
  double least_apart() const {
    double least = 1e9;
    for (const Rect& a : dots) {
      for (const Rect& b : dots) {
        const double apart = b.centre().x - a.centre().x;
        if (std::abs(a.centre().y - b.centre().y) < 1 && apart > 0) least = std::min(least, apart);
      }
    }
    return least;
  }
  std::vector<Rect> dots;
};

// However small the letters to trace, as beside a large picture on a card of four, the dot
// where one begins stands clear of the letter before it: two l's are a band's width and two
// dots apart, not touching.
TEST_F(Handwriting, LettersToTraceStandApartEnoughForTheirDotsAtEverySize) {
  for (const std::string& yaml :
       {in_four_cards("(ll)", "(ll)"), std::string(R"y({kind: clip, writing: "(ll)"})y")}) {
    show(yaml);
    tick(5);
    view.update(stage);
    Starts starts;
    view.paint(starts);
    ASSERT_GE(starts.dots.size(), 2U) << yaml;
    EXPECT_GE(starts.least_apart(), 8 + starts.dots[0].width + 2) << yaml;
  }
}

// What the pencil writes keeps its letters close, as a word is written: its guides go once it
// has written, and a word spread out for dots that are gone would be copied so.
TEST_F(Handwriting, WhatThePencilWritesIsNotSpreadForDots) {
  const auto least_apart = [this](const char* letters) {
    show(in_four_cards(letters, "ll"));
    tick(5);
    view.update(stage);
    Starts starts;
    view.paint(starts);
    return starts.least_apart();
  };
  EXPECT_LT(least_apart("*ll*"), least_apart("(ll)") - 4);
}

/// The green marks of a letter's start: its dot, the rings of its later strokes and the arrows.
struct StartMarks : BlankPainter {
  void fill(const Path& path, Colour colour) override {
    if (colour.rgb != start_green) return;
    if (is_curved(path)) {
      dots.push_back(bounds_of(path));
      return;
    }
    for (const Path::Step& step : path.steps) {
      if (step.verb != Path::Verb::close) arrow_points.push_back(step.points[0]);
    }
  }
  void stroke(const Path& path, const Pen& pen) override {
    if (pen.colour.rgb == start_green && is_curved(path)) dots.push_back(bounds_of(path));
  }
  /// How close an arrow comes to a dot or ring, in widths of it from its middle.
  double nearest() const {
    double least = 1e9;
    for (const Rect& dot : dots) {
      for (const Point& at : arrow_points) {
        const Point off = at - dot.centre();
        least = std::min(least, std::hypot(off.x, off.y) / dot.width);
      }
    }
    return least;
  }
  std::vector<Rect> dots;
  std::vector<Point> arrow_points;
};

// Where a letter's second stroke sets off just above the start of its first, as the stem of an
// a, d, g or q over its bowl, its arrow goes on past the first stroke's dot: the two would read
// as one green mark that says to begin by going down.
TEST_F(Handwriting, NoArrowLiesOnAnotherStrokesDot) {
  for (const char* letter : {"(a)", "(d)", "(g)", "(q)", "(h)", "(e)"}) {
    show(std::string("{kind: clip, writing: \"") + letter + "\"}");
    tick(5);
    view.update(stage);
    StartMarks marks;
    view.paint(marks);
    ASSERT_FALSE(marks.arrow_points.empty()) << letter;
    EXPECT_GE(marks.nearest(), 1.0) << letter << ": a dot's width from its middle";
  }
}

// The dot where the bowl of an a, d, g or q begins and the ring where its stem begins stand
// apart, however small the letter: two green marks that touch read as one.
TEST_F(Handwriting, ABowlsDotAndItsStemsRingDoNotTouch) {
  for (const char* letter : {"(a)", "(d)", "(g)", "(q)"}) {
    show(in_four_cards(letter, "l"));
    tick(5);
    view.update(stage);
    StartMarks marks;
    view.paint(marks);
    ASSERT_EQ(marks.dots.size(), 2U) << letter;
    const Rect& a = marks.dots[0];
    const Rect& b = marks.dots[1];
    const Point off = a.centre() - b.centre();
    EXPECT_GT(std::hypot(off.x, off.y), (a.width + b.width) / 2 + 2) << letter;
  }
}

/// The boxes left on the lines for the class to write in.
struct Blanks : BlankPainter {
  void fill(const Path& path, Colour colour) override {
    if (colour.rgb == theme::write_in.rgb && !path.steps.empty()) {
      ++count;
      boxes.push_back(bounds_of(path));
    }
  }
  int count = 0;
  std::vector<Rect> boxes;
};

// Lines one above another in a card, each a digit to trace and room to write it again, keep
// their columns, though a 4 is wider than a 3: the boxes to write in stand one under the other.
TEST_F(Handwriting, LinesOneAboveAnotherKeepTheirColumns) {
  show(R"({kind: clip, card: [{writing: "*3* (3 3 3) _ _"}, {writing: "*4* (4 4 4) _ _"}]})");
  tick(5);
  view.update(stage);
  Blanks blanks;
  view.paint(blanks);
  ASSERT_EQ(blanks.boxes.size(), 4U);
  std::ranges::sort(blanks.boxes, {}, [](const Rect& box) { return std::pair{box.y, box.x}; });
  for (int i : {0, 1}) EXPECT_NEAR(blanks.boxes[i].x, blanks.boxes[i + 2].x, 0.5) << i;
}

// A gap is written as one underscore for each thing to write: "_ _" asks for two nines, and
// "__" beside a traced 10 for one 10, which takes one box, not two that look like two numbers.
TEST_F(Handwriting, BlanksSideBySideInOneWordAreOneBox) {
  const struct {
    const char* writing;
    int boxes;
  } cases[] = {{"*9* (9 9) _ _", 2}, {"*10* (10) __", 1}, {"97 ___", 1}, {"_ole __ _", 3}};
  for (const auto& each : cases) {
    show(std::string{"{kind: clip, writing: \""} + each.writing + "\"}");
    tick(5);
    view.update(stage);
    Blanks blanks;
    view.paint(blanks);
    EXPECT_EQ(blanks.count, each.boxes) << each.writing;
  }
}

/// Where the given letters stand, where the boxes to write in lie, and where the pencil's ink goes.
struct Places : BlankPainter {
  void fill(const Path& path, Colour colour) override {
    if (colour.rgb == theme::write_in.rgb) boxes.push_back(span_of(path));
  }
  void stroke(const Path& path, const Pen& pen) override {
    const bool answer = pen.colour.rgb == theme::accent.rgb;
    if ((pen.colour.rgb != theme::teal.rgb && !answer) || path.steps.empty()) return;
    picked = picked || answer;
    // The given letters are drawn first, as one path; then each stroke of the pencil.
    if (!given) {
      given = path;
    } else {
      const auto [left, right] = span_of(path);
      ink = {std::min(ink.first, left), std::max(ink.second, right)};
    }
  }
  static std::pair<double, double> span_of(const Path& path) {
    std::pair<double, double> span{1e9, -1e9};
    for (const Path::Step& step : path.steps) {
      if (step.verb == Path::Verb::close) continue;
      const double x = step.points[step.verb == Path::Verb::curve ? 2 : 0].x;
      span = {std::min(span.first, x), std::max(span.second, x)};
    }
    return span;
  }
  bool picked = false;  ///< Whether the pencil wrote in the colour of an answer.
  std::vector<double> given_x() const {
    std::vector<double> all;
    if (given) {
      for (const Path::Step& step : given->steps) all.push_back(step.points[0].x);
    }
    return all;
  }

  std::optional<Path> given;
  std::vector<std::pair<double, double>> boxes;
  std::pair<double, double> ink{1e9, -1e9};
};

// When the pencil writes the answer in the place of a blank, the letters and numbers that were
// given stay where they stood, and the answer comes where the box was.
TEST_F(Handwriting, WhatIsGivenStaysPutWhenTheAnswerTakesTheBlanksPlace) {
  const struct {
    const char* blank;
    const char* answered;
  } cases[] = {{"97 98 99 ___", "97 98 99 *100*"},
               {"90 91 92 __", "90 91 92 *93*"},
               {"_iger", "*t*iger"},
               {"co_", "co*w*"},
               {"dr_ver", "dr*i*ver"},
               {"10 __ 12", "10 *11* 12"}};
  for (const auto& [blank, answered] : cases) {
    show(std::string("{kind: clip, length: 300, stop: 300, column: [{picture: key}, {layers: [") +
         "{writing: \"" + blank + "\", until: 9}, {writing: \"" + answered +
         "\", from: 10, wait: 1}]}]}");
    tick(3);
    view.update(stage);
    Places before;
    view.paint(before);
    ASSERT_EQ(before.boxes.size(), 1) << blank;
    tick(290);
    view.update(stage);
    Places after;
    view.paint(after);
    ASSERT_EQ(unwritten(), 0) << answered;
    const std::vector<double> stood = before.given_x(), stands = after.given_x();
    ASSERT_EQ(stood.size(), stands.size()) << answered;
    for (std::size_t i = 0; i < stood.size(); ++i)
      EXPECT_NEAR(stood[i], stands[i], 0.5) << answered;
    const auto [left, right] = before.boxes.front();
    EXPECT_GT(after.ink.first, left) << answered;
    EXPECT_LT(after.ink.second, right) << answered;
  }
}

// A letter written in the place of a blank inside a word joins the rest of the word, so that the
// class copies "driver" and not "dr i ver"; one written at the start or the end of a word keeps
// as close to it.
// A word or letter that the pencil writes by itself, as a model to copy, is written in the ink
// of the given letters: only a letter written into a word is an answer, unless the writing is
// set in orange, as the lesson's own letters are.
TEST_F(Handwriting, AWordThePencilWritesAloneIsInTheGivenInkUnlessSetInOrange) {
  for (const auto& [line, look, picked] : {std::tuple{"*ten*", "", false},
                                           {"*3* (3 3) _", "", false},
                                           {"*mop*", ", colour: orange", true}}) {
    show(std::string("{kind: clip, length: 300, stop: 300, writing: \"") + line + "\", wait: 1" +
         look + "}");
    tick(290);
    view.update(stage);
    Places after;
    view.paint(after);
    EXPECT_EQ(after.picked, picked) << line;
  }
}

TEST_F(Handwriting, ALetterWrittenInsideAWordJoinsTheRestOfIt) {
  for (const auto& [blank, answered] : {std::pair{"dr_ver", "dr*i*ver"},
                                        {"t_ilor", "t*a*ilor"},
                                        {"_iger", "*t*iger"},
                                        {"co_", "co*w*"}}) {
    show(std::string("{kind: clip, length: 300, stop: 300, layers: [{writing: \"") + blank +
         "\", until: 9}, {writing: \"" + answered + "\", from: 10, wait: 1}]}");
    tick(290);
    view.update(stage);
    Places after;
    view.paint(after);
    ASSERT_EQ(unwritten(), 0) << answered;
    // The letter written into the word is its answer, and stays picked out.
    EXPECT_TRUE(after.picked) << answered;
    // The widest space between two given letters, away from the ink, is what the ink may leave.
    std::vector<double> given = after.given_x();
    std::ranges::sort(given);
    const auto [first, last] = after.ink;
    double space = 0;
    for (std::size_t i = 1; i < given.size(); ++i) {
      if (given[i] < first || given[i - 1] > last) space = std::max(space, given[i] - given[i - 1]);
    }
    const auto before_ink = std::ranges::find_if(given, [&](double x) { return x >= first; });
    if (before_ink != given.begin()) {
      EXPECT_LT(first - *std::prev(before_ink), 1.3 * space) << answered;
    }
    const auto after_ink = std::ranges::find_if(given, [&](double x) { return x > last; });
    if (after_ink != given.end()) {
      EXPECT_LT(*after_ink - last, 1.3 * space) << answered;
    }
  }
}

}  // namespace
}  // namespace tolva::testing
