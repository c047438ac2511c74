#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "scene/theme.hpp"
#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"

namespace tolva::testing {
namespace {

class Clips : public MovieTest {
 protected:
  /// Plays on to `seconds` after the clip was shown, a frame a tick, and paints what is seen then.
  template <class Painter>
  Painter painted_at(double seconds, Painter painted = {}) {
    while (frame_ < 1 + static_cast<int>(std::lround(seconds * 24))) {
      tick();
      ++frame_;
    }
    View view;
    view.update(stage);
    view.paint(painted);
    return painted;
  }
  /// Shows a movie in place of the one before, and counts the time from then.
  void show_afresh(std::string_view yaml) {
    show(yaml);
    frame_ = 1;
  }

 private:
  int frame_ = 1;  // The clip stands on frame 1 once it is shown, and then moves one a tick.
};

/// The words that stand on the reading mark: the first text drawn after each mark.
class MarkedWords : public BlankPainter {
 public:
  void fill(const Path& /*path*/, Colour colour) override {
    marking_ = colour.rgb == theme::marker.rgb;
  }
  void text(std::string_view words, Point /*baseline*/, Font /*font*/, Colour /*colour*/) override {
    if (marking_) marked.emplace_back(words);
    marking_ = false;
  }

  std::vector<std::string> marked;

 private:
  bool marking_ = false;
};

/// Each line of a recording as its captions give it: when it begins and ends, in seconds.
struct Caption {
  double begins = 0, ends = 0;
  std::string words;
};
std::vector<Caption> captions_of(const std::string& recording) {
  const std::filesystem::path path = std::filesystem::path(TOLVA_APP_DIR) / "captions" / recording;
  std::ifstream file(path.string() + ".tsv");
  std::vector<Caption> lines;
  for (std::string row; std::getline(file, row);) {
    std::istringstream fields(row);
    Caption line;
    std::string speaker;
    fields >> line.begins >> line.ends >> speaker >> std::ws;
    std::getline(fields, line.words);
    lines.push_back(line);
  }
  return lines;
}

TEST_F(Clips, ANarrationSilencesBeforeEachCueAndHoldsAtTheLast) {
  const Clip& clip =
      show("{kind: narration, cue: [{frame: 3, play: snd/a.mp3}, {frame: 9, play: snd/b.mp3}]}");
  tick(30);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/a.mp3", "silence", "snd/b.mp3"}));
  EXPECT_EQ(clip.frame(), 9);
}

TEST_F(Clips, APauseHaltsWhatItNamesAndResumesFromThere) {
  const Clip& holder = show(R"(
kind: clip
length: 100
also:
  - {name: snd, kind: clip, length: 100}
  - {kind: pause toggle, halts: [parent, parent.snd]}
)");
  tick(9);
  click("button_15");
  tick(20);
  EXPECT_EQ(holder.frame(), 10);
  click("button_16");
  tick(5);
  EXPECT_EQ(holder.frame(), 15);
  EXPECT_EQ(clip("snd").frame(), 15);
}

TEST_F(Clips, ASoundBoardSpeaksOnceItsIntroIsOver) {
  show(R"(
kind: sound board
wiring: 10
hint: blink
grid:
  - {button: plain, says: snd/a.mp3, text: a}
  - {button: alone, says: snd/b.mp3, text: b, silence_first: yes}
  - {button: toggle, says: snd/c.mp3, text: c, toggle: yes}
)");
  click("plain");
  EXPECT_EQ(heard(), Heard{});
  tick(20);
  for (const char* button : {"plain", "plain", "alone", "toggle", "toggle", "toggle"})
    click(button);
  EXPECT_EQ(heard(), (Heard{"snd/a.mp3", "snd/a.mp3", "silence", "snd/b.mp3", "snd/c.mp3",
                            "stop snd/c.mp3", "snd/c.mp3"}));
  EXPECT_FALSE(clip("blink").visible());
}

TEST_F(Clips, EachLineStaysMarkedThroughThePauseForTheClassUntilTheNextBegins) {
  // A reading that waits after each line for the class to say it, read as one text and as
  // cards that each name their line.
  const std::vector<Caption> lines = captions_of("healthy_food_every_day");
  ASSERT_GE(lines.size(), 3U);
  std::string cards;
  for (std::size_t i = 0; i < 3; ++i) {
    cards += "{text: \"" + lines[i].words + "\", marked_at_line: " + std::to_string(i + 1) + "}, ";
  }
  const std::vector<std::string> arrangements = {
      "{kind: read aloud, sound: {frame: 1, play: snd/healthy_food_every_day.mp3}, reading: all}",
      "{kind: narration, cue: {frame: 1, play: snd/healthy_food_every_day.mp3}, length: 600, "
      "column: [" +
          cards + "]}"};
  for (const std::string& shown : arrangements) {
    SCOPED_TRACE(shown);
    show_afresh(shown);
    const auto marked_at = [&](double seconds) { return painted_at<MarkedWords>(seconds).marked; };
    for (std::size_t i = 0; i + 1 < lines.size() && i < 3; ++i) {
      SCOPED_TRACE(lines[i].words);
      ASSERT_GT(lines[i + 1].begins - lines[i].ends, 1.5) << "a pause after the line";
      const auto marks_only = [&](const std::vector<std::string>& marked, const Caption& line) {
        ASSERT_EQ(marked.size(), 1U);
        EXPECT_TRUE(line.words.starts_with(marked.front())) << marked.front();
      };
      marks_only(marked_at((lines[i].begins + lines[i].ends) / 2), lines[i]);      // Said.
      marks_only(marked_at((lines[i].ends + lines[i + 1].begins) / 2), lines[i]);  // The pause.
    }
  }
}

// A mark reaches out round its words and moves none of them: a marked month in a table begins
// where the months below it do, while it is marked and after.
/// Where each text is drawn: its baseline's start.
class Baselines : public BlankPainter {
 public:
  void text(std::string_view words, Point baseline, Font /*font*/, Colour /*colour*/) override {
    at[std::string(words)] = baseline;
  }
  std::map<std::string, Point> at;
};

TEST_F(Clips, AMarkedCellOfATableLinesUpWithTheCellsBelowIt) {
  show_afresh(R"(
kind: read aloud
sound: {frame: 1, play: snd/my_birthday_is_in_july.mp3}
table:
  - [{text: July, marked_at_line: 1}]
  - [September]
)");
  for (const double seconds : {1.0, 12.0}) {
    const Baselines painted = painted_at<Baselines>(seconds);
    ASSERT_TRUE(painted.at.contains("July") && painted.at.contains("September"));
    EXPECT_DOUBLE_EQ(painted.at.at("July").x, painted.at.at("September").x) << seconds << " s";
  }
}

// Names of different lengths under the faces: every line still begins at one edge.
TEST_F(Clips, TheLinesOfAConversationBeginAtOneEdgeWhateverTheNamesUnderTheFaces) {
  show_afresh(R"(
kind: clip
length: 1
conversation:
  - tuli: Could I come in, please?
  - rafi: Yes, you can.
names: {rafi: Rafi and his friends}
)");
  const Baselines drawn = painted_at<Baselines>(1);
  ASSERT_TRUE(drawn.at.contains("Could I come in, please?") && drawn.at.contains("Yes, you can."));
  EXPECT_DOUBLE_EQ(drawn.at.at("Could I come in, please?").x, drawn.at.at("Yes, you can.").x);
}

// A card that comes later keeps its mark inside it, where it is seen: behind the card, the
// card's own plate would hide all but its rim.
TEST_F(Clips, ACardThatComesLaterIsMarkedInsideItself) {
  const std::vector<Caption> lines = captions_of("healthy_food_every_day");
  ASSERT_FALSE(lines.empty());
  show_afresh(R"(
kind: read aloud
sound: {frame: 1, play: snd/healthy_food_every_day.mp3}
cards:
  - {text: One, from: 2, marked_at_line: 1}
  - {text: Two, marked_at_line: 2}
)");
  const auto marked = painted_at<MarkedWords>((lines[0].begins + lines[0].ends) / 2).marked;
  EXPECT_EQ(marked, std::vector<std::string>{"One"});
}

// A ball that comes from beside the table rolls under it, whole all the way, rather than fading
// in where it ends.
TEST_F(Clips, APictureThatComesFromElsewhereTravelsThereInSight) {
  show_afresh(R"(
kind: clip
length: 200
aspect: 2
scene:
  - {picture: table, at: [50, 50], size: 50}
  - {picture: ball, at: [50, 70], size: 20, comes_from: [90, 70], from: 24}
)");
  const auto ball_at = [&](double seconds) { return painted_at(seconds, PictureWatch("ball")); };
  const PictureWatch setting_off = ball_at(1.1);
  const PictureWatch on_its_way = ball_at(1.5);
  const PictureWatch arrived = ball_at(3);
  EXPECT_GT(setting_off.where.centre().x, on_its_way.where.centre().x);
  EXPECT_GT(on_its_way.where.centre().x, arrived.where.centre().x);
  EXPECT_DOUBLE_EQ(setting_off.where.centre().y, arrived.where.centre().y);
  for (const PictureWatch& seen : {setting_off, on_its_way, arrived}) {
    EXPECT_DOUBLE_EQ(seen.opacity, 1);
  }
}

// A jeep that drives into a picture from its left, and a tiger that runs in from its right, come
// from the picture's edges: drawn over the card round the picture, they would seem to come from
// outside the slide. Where there is room, what comes moves in.
TEST_F(Clips, WhatComesIntoASceneStaysInsideItsFrame) {
  struct Watch : PictureWatch {
    using PictureWatch::PictureWatch;
    void fill(const Path& path, Colour /*colour*/) override {
      if (!frame) frame = box_round(path, last_transform);  // The backdrop is painted first.
    }
    std::optional<Rect> frame;
  };
  const std::string scene = R"(
kind: clip
length: 200
aspect: 1.5
backdrop: outdoors
scene:
  - {picture: ball, at: [45, 70], size: 20, motion: from left, from: 24}
  - {picture: jeep, at: [18, 70], size: 30, motion: from left, from: 24}
  - {picture: tiger, at: [84, 70], size: 30, motion: from right, from: 24}
)";
  for (const std::string name : {"jeep", "tiger", "ball"}) {
    SCOPED_TRACE(name);
    show_afresh(scene);
    std::vector<Watch> seen;
    for (const double seconds : {1.05, 1.2, 1.5, 3.0})
      seen.push_back(painted_at(seconds, Watch(name)));
    const Watch& at_rest = seen.back();
    ASSERT_TRUE(at_rest.frame.has_value());
    for (const Watch& coming : seen) {
      EXPECT_GE(coming.where.x, at_rest.frame->x - 0.5);
      EXPECT_LE(coming.where.right(), at_rest.frame->right() + 0.5);
    }
    // The ball in the middle has room to roll in, and does.
    if (name == "ball") {
      EXPECT_LT(seen.front().where.x, at_rest.where.x - 20);
    }
  }
}

// Beside a taller column, a conversation's card is as tall as its lines, in the middle of the
// row, rather than a tall card whose lower half stays empty.
TEST_F(Clips, AConversationAloneBesideSomethingTallerStandsInTheMiddleOfTheRow) {
  show_afresh(R"(
kind: clip
length: 1
row:
  - column: [One, Two, Three, Four, Five]
  - conversation:
      - tuli: Hello.
)");
  const Baselines drawn = painted_at<Baselines>(1);
  EXPECT_GT(drawn.at.at("Hello.").y, drawn.at.at("Two").y);
  EXPECT_LT(drawn.at.at("Hello.").y, drawn.at.at("Four").y);
}

// Two conversations side by side, as a shop's two halves, that the class reads aloud: the second
// waits for the first, rather than both being read at once.
TEST_F(Clips, ConversationsSideBySideAreReadOneAfterTheOtherAndLayersEachFromTheStart) {
  show_afresh(R"(
kind: clip
length: 1
row:
  - conversation:
      - tuli: Good morning.
      - rafi: Good morning, Tuli.
  - conversation:
      - tuli: How are you?
      - rafi: I am fine.
      - tuli: Good.
)");
  // Each is read from its top: the shorter one's first line stands level with the other's.
  const Baselines drawn = painted_at<Baselines>(1);
  EXPECT_DOUBLE_EQ(drawn.at.at("Good morning.").y, drawn.at.at("How are you?").y);
  const auto marked_at = [&](double seconds) { return painted_at<MarkedWords>(seconds).marked; };
  using Marked = std::vector<std::string>;
  EXPECT_EQ(marked_at(2), Marked{"Good morning."});
  EXPECT_EQ(marked_at(5.5), Marked{"Good morning, Tuli."});
  EXPECT_EQ(marked_at(9), Marked{"How are you?"});
  EXPECT_EQ(marked_at(12.5), Marked{"I am fine."});

  // Layers stand in one place in turn, as a gap and then its answer: each is read from the start.
  show_afresh(R"(
kind: clip
length: 400
layers:
  - conversation:
      - rafi: Who’s that?
      - nila: Who is she?
    until: 100
  - conversation:
      - rafi: Who’s that?
      - nila: She’s my aunt.
    from: 101
)");
  EXPECT_EQ(marked_at(2), Marked{"Who’s that?"});
  EXPECT_EQ(marked_at(4.5), Marked{"She’s my aunt."});
}

/// What is drawn, in order: the words of each text, and "ring" for a line in the accent colour.
class Drawn : public BlankPainter {
 public:
  void stroke(const Path& /*path*/, const Pen& pen) override {
    if (pen.colour.rgb == theme::accent.rgb) all.emplace_back("ring");
  }
  void text(std::string_view words, Point /*baseline*/, Font /*font*/, Colour /*colour*/) override {
    all.emplace_back(words);
  }

  std::vector<std::string> all;
};

TEST_F(Clips, ANumberOrAKeyCountedAlongIsRingedOverItWhereASentenceIsOnlyMarkedBehindIt) {
  const std::vector<Caption> lines = captions_of("ninety_one_to_hundred");
  ASSERT_GE(lines.size(), 3U);
  show(R"({kind: read aloud, sound: {frame: 1, play: snd/ninety_one_to_hundred.mp3},
           row: [{text: 91, marked_at_line: 1},
                 {kind: reveal board, button: key, answer: a, shows: 92, face: 92, marked_at_line: 2},
                 {text: Ninety-three., marked_at_line: 3}]})");
  const auto rings_at = [&](double seconds) {
    return std::ranges::count(painted_at<Drawn>(seconds).all, "ring");
  };
  // The ring goes with its line, and so the one while the first is said is the first number's.
  EXPECT_EQ(rings_at((lines[0].begins + lines[0].ends) / 2), 1);
  EXPECT_EQ(rings_at((lines[1].begins + lines[1].ends) / 2), 1);
  EXPECT_EQ(rings_at((lines[2].begins + lines[2].ends) / 2), 0);
}

TEST_F(Clips, TheMarksOfARecordingComeWithItsWordsAsHeardAfterItsClipStopsAndEndWhenSilenced) {
  const std::vector<Caption> lines = captions_of("i_p");
  ASSERT_GE(lines.size(), 4U);
  const auto middle = [&](std::size_t line) { return (lines[line].begins + lines[line].ends) / 2; };
  struct Case {
    std::string what;
    std::optional<double> silenced_at;
    double seen_at;
    std::vector<std::string> marked;
  };
  const std::vector<Case> cases = {
      {"its first line", {}, middle(0), {"i"}},
      {"long after the clip has stopped", {}, middle(3), {"l"}},
      {"as it is cut off", middle(0), middle(0) + 0.2, {}},
      {"the lines that it never comes to", middle(1), middle(3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Its frames go on beyond the one that it stops on, where the voice goes on too.
    show_afresh(R"({kind: narration, cue: {frame: 1, play: snd/i_p.mp3}, length: 480, stop: 2,
                    row: [{text: i, marked_at_line: 1}, {text: j, marked_at_line: 2},
                          {text: k, marked_at_line: 3}, {text: l, marked_at_line: 4}]})");
    if (c.silenced_at) {
      painted_at<MarkedWords>(*c.silenced_at);
      stage.perform([&] { stage.silence(); });
    }
    EXPECT_EQ(painted_at<MarkedWords>(c.seen_at).marked, c.marked);
  }
}

}  // namespace
}  // namespace tolva::testing
