#include <ctime>
#include <map>
#include <set>
#include <sstream>

#include "scene/text.hpp"
#include "support/marks.hpp"
#include "support/movie_test.hpp"
#include "timeline/blank_painter.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {
namespace {

class Reader : public MovieTest {
 protected:
  std::string complaint_about(const std::string& yaml) {
    const auto in_words = [](const Problem& problem) {
      return std::to_string(problem.line) + ": " + problem.what();
    };
    try {
      const Movie movie = read(yaml);
      return movie.problems.empty() ? "" : in_words(movie.problems.front());
    } catch (const Problem& problem) {
      return in_words(problem);
    }
  }

  std::vector<View::Sight> sights() {
    view_.update(stage);
    return view_.sights();
  }

  /// Where each text or picture in sight stands, by its words or its picture's name.
  std::map<std::string, Rect> boxes_in_sight() {
    std::map<std::string, Rect> boxes;
    for (const auto& sight : sights()) {
      const auto& figure = *sight.clip->symbol().figure;
      boxes[figure.text.empty() ? figure.picture : figure.text] = sight.box;
    }
    return boxes;
  }

 private:
  View view_;
};

std::string rows_in_rows(int depth) {
  return depth == 0 ? "cat" : "{row: [some words beside it, " + rows_in_rows(depth - 1) + "]}";
}

TEST_F(Reader, NamesTheLineAndTheReason) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "1: \"kind\" is missing"},
      {"kind: clip\nrow: [a, b", "end of sequence"},
      {"kind: clip\nshow:\n  kind: jigsaw", "3: kind: unknown kind \"jigsaw\""},
      {"kind: clip\nrow:\n  - {text: a, colur: red}", "3: unknown key \"colur\""},
      {"kind: clip\ntext: a\ntext: b", "3: \"text\" is given twice"},
      {"kind: clip\nstop: 0", "2: stop: expected a whole number"},
      {"kind: clip\non: {2: jump to nowhere}", "2: no frame is labelled nowhere"},
      {"kind: clip\non: {2: dance}", "cannot understand \"dance\""},
      {"kind: clip\ntext: " + std::string(200, 'm'), "does not fit"},
      {"kind: clip\ntext: " + std::string(2001, 'm'), "2: a text may have at most 2000 bytes"},
      {"kind: clip\nnote: " + std::string(42, 'm'), "2: the note is too long for the footer"},
      {"kind: clip\nrow: &a [*a]", "cannot hold itself"},
      {"kind: clip\nrow: " + std::string(100, '[') + std::string(100, ']'), "nested too deeply"},
      {"kind: clip\nshow: " + rows_in_rows(14), "arrangements are nested too deeply"},
      {"kind: clip\nrow:\n  - {name: sad, kind: feedback, verdict: wrong, text: dog}",
       "3: verdict: only a right one may show something"},
      {"kind: read aloud\nsound: {frame: 2, play: snd/how_many_fingers.mp3}\n"
       "row:\n  - {text: a, from_line: 3, until_line: 2}",
       "4: until_line: expected a line after the one given by from_line"},
  };
  for (const auto& [yaml, expected] : cases) {
    EXPECT_THAT(complaint_about(yaml), ::testing::HasSubstr(expected)) << yaml;
  }
  EXPECT_EQ(complaint_about("kind: clip\nnote: " + std::string(41, 'm')), "");
}

/// Where each key is looked for among those before it, such a map takes seconds.
TEST(YamlTree, FindsAKeyGivenTwiceInAsLargeAMapAsAFileMayHoldAtOnce) {
  std::string yaml;
  for (int key = 0; key < 24'000; ++key) yaml += "k" + std::to_string(key) + ": 1\n";
  yaml += "k7: 2\n";
  const std::clock_t start = std::clock();  // Processor time, which a busy machine leaves alone.
  try {
    parse_yaml(yaml);
    ADD_FAILURE() << "the key given twice was missed";
  } catch (const Problem& problem) {
    EXPECT_EQ(problem.line, 24'001);
    EXPECT_STREQ(problem.what(), "\"k7\" is given twice");
  }
  EXPECT_LT(1.0 * (std::clock() - start) / CLOCKS_PER_SEC, 0.3) << "seconds";
}

TEST_F(Reader, ACountingGroupShowsExactlyItsNumberWithinTheSlide) {
  for (const int count : {1, 7, 20, 21, 47, 100}) {
    show("{kind: clip, picture: mango, count: " + std::to_string(count) + "}");
    tick(20);
    const auto is_mango = [](const View::Sight& sight) {
      return sight.clip->symbol().figure->picture == "mango" && theme::body.contains(sight.box);
    };
    EXPECT_EQ(std::ranges::count_if(sights(), is_mango), count);
  }
}

TEST_F(Reader, CountingGroupsFlushLeftLineUpTheirTensOneUnderAnother) {
  show(R"(
kind: clip
column:
  - {picture: mango, count: 31, align: left}
  - {picture: banana, count: 35, align: left}
  - {picture: red-apple, count: 40, align: left}
)");
  tick(10);
  std::map<std::string, double> lefts;
  for (const auto& sight : sights()) {
    const std::string& name = sight.clip->symbol().figure->picture;
    if (name.empty()) continue;
    const auto [left, first] = lefts.try_emplace(name, sight.box.x);
    left->second = std::min(left->second, sight.box.x);
  }
  ASSERT_EQ(lefts.size(), 3U);
  EXPECT_NEAR(lefts["mango"], lefts["red-apple"], 0.01);
  EXPECT_NEAR(lefts["banana"], lefts["red-apple"], 0.01);
}

// Groups of more than ten side by side, to be compared, are grouped alike: twenty stars beside
// twenty-six are in tens too, and as large. The few added to forty beside it are not compared.
TEST_F(Reader, CountingGroupsSideBySideAreGroupedAlike) {
  struct Case {
    std::string what;
    std::string arrangement;
    bool alike;
  };
  const std::vector<Case> cases{
      {"cards", "cards: [[{picture: star, count: 20}, twenty], [{picture: mango, count: 26}, 26]]",
       true},
      {"a row", "row: [{picture: star, count: 12}, {picture: mango, count: 31}]", true},
      {"a column", "column: [{picture: star, count: 20}, {picture: mango, count: 40}]", true},
      {"ones added", "row: [{card: {picture: mango, count: 40}}, {picture: star, count: 7}]",
       false},
      {"alone in a row of its own",
       "row: [{picture: mango, count: 40}, {row: [{picture: star, count: 20}, sun]}]", false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    show("kind: clip\n" + each.arrangement + "\n");
    tick(20);
    std::map<std::string, double> widths;
    for (const View::Sight& sight : sights()) {
      const std::string& name = sight.clip->symbol().figure->picture;
      if (name == "star" || name == "mango") widths[name] = sight.box.width;
    }
    ASSERT_EQ(widths.size(), 2U);
    EXPECT_EQ(std::abs(widths["star"] - widths["mango"]) < 0.01, each.alike)
        << widths["star"] << " beside " << widths["mango"];
  }
}

// Tens counted one by one, ten beside ten, each stand framed, as the tens of a larger group do;
// a ten beside a few ones is not framed.
TEST_F(Reader, TensSideBySideAreFramedTens) {
  const auto frames_of = [&](const std::string& row) {
    show("kind: clip\nrow: " + row + "\n");
    tick(20);
    return std::ranges::count_if(sights(), [](const View::Sight& sight) {
      const auto& figure = *sight.clip->symbol().figure;
      return figure.picture.empty() && figure.text.empty() && sight.box.height > 20;
    });
  };
  const std::string ten = "{picture: mango, count: 10}";
  EXPECT_EQ(frames_of("[" + ten + ", " + ten + ", " + ten + "]"), 3);
  EXPECT_EQ(frames_of("[" + ten + ", {picture: mango, count: 7}]"), 0);
}

// Columns side by side begin in one line, as a table's cells do: a picture over a key stands
// level with a picture over a word, though the key is taller. Anything else keeps to the middle.
TEST_F(Reader, ColumnsSideBySideBeginInOneLine) {
  const auto tops = [&](const std::string& row) {
    show("kind: clip\nrow: " + row + "\n");
    tick(10);
    std::map<std::string, double> top;
    for (const View::Sight& sight : sights()) {
      const std::string& name = sight.clip->symbol().figure->picture;
      if (name == "star" || name == "mango") top[name] = sight.box.y;
    }
    return top;
  };
  std::map<std::string, double> top =
      tops("[{column: [{picture: star}, one]}, {column: [{picture: mango}, two, three, four]}]");
  ASSERT_EQ(top.size(), 2U);
  EXPECT_NEAR(top["star"], top["mango"], 0.01);
  top = tops("[{picture: star}, {column: [{picture: mango}, two, three, four]}]");
  ASSERT_EQ(top.size(), 2U);
  EXPECT_GT(top["star"], top["mango"] + 10) << "a picture beside a column stands at its middle";
  EXPECT_TRUE(tops("[]").empty()) << "an empty row holds nothing to line up";
}

/// Draws nothing, and notes the part of each picture's box that its ruler says it covers.
struct SeenPictures : BlankPainter {
  explicit SeenPictures(Ruler& measured_by) : ruler(&measured_by) {}
  void picture(std::string_view name, Rect box) override {
    const Rect part = ruler->drawn_part(name);
    seen[std::string(name)].push_back({box.x + part.x * box.width, box.y + part.y * box.height,
                                       part.width * box.width, part.height * box.height});
  }

  Ruler* ruler;
  std::map<std::string, std::vector<Rect>> seen;
};

TEST_F(Reader, AWideThingIsCountedNearlyAsLargeAsASquareOneAndMovesNothing) {
  const auto seen_in = [&](const std::string& yaml) {
    show(yaml);
    tick(20);
    SeenPictures painter(ruler());
    for (const View::Sight& sight : sights()) {
      const Figure& figure = *sight.clip->symbol().figure;
      if (figure.picture.empty()) continue;
      figure.draw(painter, {stage.top(), Mood::asleep, 1});
      // What the play-through takes for a wide picture is what can be seen of it, which meets
      // its neighbours only where they touch.
      const Rect seen = painter.seen[figure.picture].back();
      if (figure.picture != "ten-taka") continue;
      EXPECT_NEAR(figure.box.x, seen.x, 0.01);
      EXPECT_NEAR(figure.box.y, seen.y, 0.01);
      EXPECT_NEAR(figure.box.width, seen.width, 0.01);
      EXPECT_NEAR(figure.box.height, seen.height, 0.01);
    }
    return painter.seen;
  };
  // Six notes beside three coins, and as many coins again beside them. In square cells, a note
  // would be half as high as a coin.
  const std::string notes_and_coins =
      "kind: clip\ncards: [[{picture: ten-taka, count: 6}, {picture: one-taka, count: 3}], "
      "{picture: one-taka, count: 9}]";
  const std::vector<Rect> coins = seen_in(notes_and_coins)["one-taka"];
  ruler().drawn_parts["ten-taka"] = {0, 0.25, 1, 0.5};
  auto seen = seen_in(notes_and_coins);
  ASSERT_EQ(seen["ten-taka"].size(), 6U);
  EXPECT_EQ(seen["one-taka"], coins) << "the coins moved for the notes";
  const Rect note = seen["ten-taka"][0];
  EXPECT_GT(note.height, 0.6 * coins[0].height);
  EXPECT_LE(note.height, coins[0].height);
  EXPECT_NEAR(note.width, 2 * note.height, 0.01 * note.width);
  std::vector<Rect> all = seen["ten-taka"];
  all.insert(all.end(), coins.begin(), coins.end());
  for (const Rect& one : all) {
    for (const Rect& other : all) EXPECT_TRUE(&one == &other || !one.overlaps(other));
  }

  // A picture that is nearly as high as it is wide is counted in square cells, as before.
  const std::string mangoes =
      "kind: clip\ncards: [{picture: mango, count: 7}, {picture: one-taka, count: 3}]";
  const std::vector<Rect> filling = seen_in(mangoes)["mango"];
  ruler().drawn_parts["mango"] = {0.05, 0.1, 0.9, 0.8};
  const std::vector<Rect> in_part = seen_in(mangoes)["mango"];
  ASSERT_EQ(in_part.size(), filling.size());
  for (std::size_t i = 0; i < filling.size(); ++i) {
    EXPECT_NEAR(in_part[i].centre().x, filling[i].centre().x, 0.01);
    EXPECT_NEAR(in_part[i].centre().y, filling[i].centre().y, 0.01);
    EXPECT_NEAR(in_part[i].width, filling[i].width * 0.9, 0.01);
  }
}

TEST_F(Reader, ThingsThatComeOneByOneAreAllThereByTheLastFrame) {
  show("{kind: clip, stop: 25, picture: mango, count: 5, every: 10}");
  tick(10);
  EXPECT_EQ(sights().size(), 2U);
  tick(14);
  EXPECT_EQ(sights().size(), 5U);
}

TEST_F(Reader, BubblesGoOnComingAfterTheirHolderHasStopped) {
  show(R"(
kind: clip
dialogue: [tuli, rafi]
lines: [{tuli: One}, {rafi: Two}, {tuli: Three}]
)");
  tick(10);
  EXPECT_EQ(words_in_view(), "One");
  tick(250);
  EXPECT_EQ(words_in_view(), "ThreeTwo");
}

/// A greeting that the class has just said after the voice stays as the same speaker goes on with
/// a question; after someone else has spoken, the next line begins a bubble of its own.
TEST_F(Reader, LinesOfOneSpeakerWithNobodyBetweenStandInOneBubble) {
  show(R"(
kind: clip
dialogue: [tuli, rafi]
lines: [{tuli: One}, {tuli: Two}, {rafi: Three}, {tuli: Four}]
)");
  tick(20);
  EXPECT_EQ(words_in_view(), "One");
  const Rect alone = boxes_in_sight()["One"];
  tick(85);
  EXPECT_EQ(words_in_view(), "OneTwo");
  // The bubble has room for both from the first, so the first line stays where it stood.
  EXPECT_EQ(boxes_in_sight()["One"], alone);
  EXPECT_GE(boxes_in_sight()["Two"].y, alone.bottom());
  tick(85);
  EXPECT_EQ(words_in_view(), "OneTwoThree");
  tick(85);
  EXPECT_EQ(words_in_view(), "FourThree");
}

/// Beside a grown-up, a child stands four fifths as tall, on the same floor, with the bubble on
/// the child's own head; children together, or grown-ups together, stand alike.
TEST_F(Reader, AChildStandsShorterThanAGrownUpBesideThem) {
  struct Case {
    std::string people;
    std::string first, second;  // Their pictures.
    std::string speaker;        // The second of them.
    double shorter;
  };
  const std::vector<Case> cases{
      {"[teacher, rafi]", "teacher", "rafi", "rafi", 0.8},
      {"[{who: uncle, picture: rafis-uncle}, tuli]", "rafis-uncle", "tuli", "tuli", 0.8},
      {"[father, {who: nila, picture: nila-cold}]", "father", "nila-cold", "nila", 0.8},
      {"[{who: man, picture: shopkeeper}, {who: sami, picture: boy}]", "shopkeeper", "boy", "sami",
       0.8},
      {"[tuli, rafi]", "tuli", "rafi", "rafi", 1},
      {"[teacher, mother]", "teacher", "mother", "mother", 1},
  };
  for (const Case& each : cases) {
    show("{kind: clip, dialogue: " + each.people + ", lines: [{" + each.speaker + ": Hello}]}");
    tick(20);
    auto boxes = boxes_in_sight();
    const Rect second = boxes[each.second];
    EXPECT_NEAR(second.height, boxes[each.first].height * each.shorter, 0.01) << each.people;
    EXPECT_NEAR(second.bottom(), boxes[each.first].bottom(), 0.01) << each.people;
    EXPECT_LT(boxes["Hello"].bottom(), second.y) << each.people;
    EXPECT_GT(boxes["Hello"].bottom(), second.y - 40) << each.people;
  }
}

// A conversation with `names:` puts each speaker's name under the face, for a class that reads
// the parts: the speaker's own, or the one given.
TEST_F(Reader, AConversationMayNameItsSpeakersUnderTheirFaces) {
  for (const auto& [names, seen] : {std::pair{"yes", "Tuli"}, {"{tuli: Miss Tuli}", "Miss Tuli"}}) {
    show(std::string("{kind: clip, conversation: [{tuli: One}, {rafi: Two}], names: ") + names +
         "}");
    tick(5);
    std::set<std::string> words;
    for (const auto& sight : sights()) words.insert(sight.clip->symbol().figure->text);
    EXPECT_TRUE(words.contains(seen)) << names;
    EXPECT_TRUE(words.contains("Rafi")) << names;
  }
  show("{kind: clip, conversation: [{tuli: One}, {rafi: Two}]}");
  tick(5);
  for (const auto& sight : sights()) EXPECT_NE(sight.clip->symbol().figure->text, "Rafi");
}

/// A hand held up for one question goes as the next question begins, so that it never stands
/// beside the answer about another hand.
TEST_F(Reader, AThingCanStandFromOneLineUntilAnother) {
  show(R"(
kind: read aloud
sound: {frame: 2, play: snd/how_many_fingers.mp3}
dialogue: [tuli, rafi]
props: [{picture: mango, from_line: 1, until_line: 3}, none, {picture: red-apple, from_line: 3}]
)");
  const auto pictures = [&] {
    std::string all;
    for (const auto& sight : sights()) all += sight.clip->symbol().figure->picture + " ";
    return all;
  };
  const auto tick_until_said = [&](const std::string& words) {
    for (int frame = 0; frame < 400 && words_in_view().find(words) == std::string::npos; ++frame) {
      tick();
    }
    EXPECT_THAT(words_in_view(), ::testing::HasSubstr(words));
  };
  EXPECT_THAT(pictures(), ::testing::Not(::testing::HasSubstr("mango")));
  tick_until_said("Two fingers.");
  EXPECT_THAT(pictures(), ::testing::HasSubstr("mango"));
  EXPECT_THAT(pictures(), ::testing::Not(::testing::HasSubstr("red-apple")));
  tick_until_said("One finger.");
  tick(200);
  EXPECT_THAT(pictures(), ::testing::Not(::testing::HasSubstr("mango")));
  EXPECT_THAT(pictures(), ::testing::HasSubstr("red-apple"));
}

/// Nobody says these lines: the class reads them aloud, one part each, as the mark moves on.
TEST_F(Reader, LinesThatNobodySpeaksWaitForTheClassToReadThemAloud) {
  show(R"(
kind: clip
dialogue: [tuli, rafi]
lines:
  - {tuli: Hi!}
  - {rafi: "Hello, Tuli! I’m from Sylhet. Where are you from?"}
  - {tuli: Khulna.}
)");
  tick(80);  // A short line has three seconds and more, to find it and say it.
  EXPECT_EQ(words_in_view(), "Hi!");
  tick(14);
  EXPECT_THAT(words_in_view(), ::testing::HasSubstr("Sylhet"));
  tick(94);  // A long line has longer.
  EXPECT_THAT(words_in_view(), ::testing::Not(::testing::HasSubstr("Khulna")));
  tick(60);
  EXPECT_THAT(words_in_view(), ::testing::HasSubstr("Khulna"));
}

/// The voice gives the task first: the class begins to read once it has. Lines that it says
/// themselves come with it.
TEST_F(Reader, LinesThatNobodySpeaksWaitForTheVoiceToGiveTheTask) {
  const auto narrate = [this](const std::string& recording, const std::string& speakers,
                              const std::string& lines) {
    show("{kind: narration, cue: {frame: 2, play: snd/" + recording + ".mp3}, dialogue: [" +
         speakers + "], lines: " + lines + "}");
  };
  narrate("g_pairwork_talk_with_ur_friends", "tuli, rafi",
          R"([{tuli: "Hello! I’m ____."}, {rafi: "My name is ____."}])");
  tick(50);  // "Pair work. Talk with your friends." takes nearly three seconds.
  EXPECT_EQ(words_in_view(), "");
  tick(40);
  EXPECT_EQ(words_in_view(), "Hello! I’m ____.");

  narrate("my_sisters_name_is_tuli", "rafi, tuli", R"([{rafi: "My sister’s name is *Tuli*."}])");
  tick(10);
  EXPECT_THAT(words_in_view(), ::testing::HasSubstr("Tuli"));

  // Each comes with its own line, not before it: Tuli answers five seconds after Miss Hena.
  narrate(
      "time_for_assembly", "teacher, tuli",
      R"([{teacher: "Good morning! It’s time for assembly."}, {tuli: "Good morning, Miss Hena!"}])");
  tick(10);
  EXPECT_THAT(words_in_view(), ::testing::HasSubstr("assembly"));
  tick(110);
  EXPECT_THAT(words_in_view(), ::testing::Not(::testing::HasSubstr("Miss Hena")));
  tick(30);
  EXPECT_THAT(words_in_view(), ::testing::HasSubstr("Miss Hena"));

  // So does a sentence for the class to correct, heard as she says it.
  narrate("i_have_pen_pencil", "tuli", R"([{tuli: i have a pen a pencil and a book}])");
  tick(10);
  EXPECT_THAT(words_in_view(), ::testing::HasSubstr("pencil"));
}

TEST_F(Reader, AFullStopOrACommaKeepsCloseToTheGapBeforeIt) {
  // How far the last part of a sentence begins from its first.
  const auto reach_of = [&](const std::string& last, const std::string& shown) {
    show("{kind: clip, sentence: [He is, {gap: \"\"}, " + last + "]}");
    tick(10);
    std::map<std::string, double> lefts;
    for (const auto& sight : sights()) lefts[sight.clip->symbol().figure->text] = sight.box.x;
    // Before a gap that ends the sentence, its words are laid out one by one.
    const std::string first = lefts.contains("He is") ? "He is" : "He";
    EXPECT_TRUE(lefts.contains(shown) && lefts.contains(first)) << last;
    return lefts[shown] - lefts[first];
  };
  const double word = reach_of("then", "then");
  for (const auto& [last, shown] : std::vector<std::pair<std::string, std::string>>{
           {"\".\"", "."}, {"\", then\"", ", then"}, {"{text: \"*.*\", motion: pop}", "."}}) {
    EXPECT_LT(reach_of(last, shown), word - 6) << last;
  }
}

/// What a text paints: each run of words where it begins, and the box around each fill.
struct PaintedWords : BlankPainter {
  struct Run {
    std::string words;
    Point baseline;
    double size;
  };
  void fill(const Path& path, Colour /*colour*/) override { fills.push_back(box_round(path)); }
  void text(std::string_view words, Point baseline, Font font, Colour /*colour*/) override {
    runs.push_back({std::string(words), baseline, font.size});
  }
  std::vector<Rect> fills;
  std::vector<Run> runs;
};

// A full stop or a comma picked out by its colour alone is a few pixels across: seen from the
// back of a room, the moment the marks come hardly shows. A lone mark picked out stands on a
// plate, much wider than the mark, and the words of its line stay where they stood without it.
TEST_F(Reader, ALoneMarkPickedOutStandsOnAPlateAndMovesNoWord) {
  struct Case {
    const char* marked;
    const char* plain;
    std::vector<std::string> plated;
  };
  const auto painted = [&](const std::string& words) {
    show(words.starts_with("{") ? "{kind: clip, " + words.substr(1)
                                : "{kind: clip, text: \"" + words + "\"}");
    tick(5);
    View view;
    view.update(stage);
    PaintedWords drawn;
    view.paint(drawn);
    return drawn;
  };
  for (const auto& [marked, plain, plated] : {
           Case{"This is Nila*.*", "This is Nila.", {"."}},
           Case{"Can you draw a cat*?*", "Can you draw a cat?", {"?"}},
           Case{"*T*his is *Nila*.", "This is Nila.", {}},  // Letters and words show by colour.
           // A full stop of its own, after a sentence's words, as where the marks come later.
           Case{"{sentence: [The sun is hot, {text: \"*.*\"}]}",
                "{sentence: [The sun is hot, .]}",
                {"."}},
           // In a table, a question mark of its own stands for an answer still hidden.
           Case{"{table: [[March, \"*?*\"]]}", "{table: [[March, \"?\"]]}", {}},
       }) {
    SCOPED_TRACE(marked);
    const PaintedWords before = painted(plain);
    const PaintedWords after = painted(marked);
    ASSERT_FALSE(before.runs.empty());
    ASSERT_FALSE(after.runs.empty());
    EXPECT_EQ(after.runs.front().baseline, before.runs.front().baseline) << "the words moved";
    EXPECT_EQ(after.fills.size(), before.fills.size() + plated.size());
    // Nearly as wide as the line's type is large, where a full stop is a fifth of that; and clear
    // of the word before it, as the comma after a name within its line.
    const double type = after.runs.front().size;
    for (const std::string& mark : plated) {
      SCOPED_TRACE(mark);
      const auto run = std::ranges::find(after.runs, mark, &PaintedWords::Run::words);
      ASSERT_NE(run, after.runs.end());
      const Point middle = run->baseline + Point{ruler().width(mark, {run->size}) / 2, -2};
      const auto plate = std::ranges::find_if(after.fills, [&](const Rect& fill) {
        return fill.contains(middle) && fill.width >= 0.5 * type;
      });
      ASSERT_NE(plate, after.fills.end());
      if (run != after.runs.begin()) {
        const auto& before_it = *(run - 1);
        EXPECT_GE(plate->x,
                  before_it.baseline.x + ruler().width(before_it.words, {before_it.size}));
      }
    }
  }
}

// Within its line a mark on its plate has the plate's room, and the next word begins a whole space
// after the plate: "Rafi, please" with the plate in its gap reads as one word from the back.
TEST_F(Reader, AMarkOnItsPlateWithinALineLeavesTheSpaceAfterIt) {
  for (const std::string words :
       {"Nila*,* can you draw a cat?", "Stop*!* *T*he bus is here.", "a pencil*,* a book"}) {
    SCOPED_TRACE(words);
    show("{kind: clip, text: \"" + words + "\"}");
    tick(5);
    View view;
    view.update(stage);
    PaintedWords drawn;
    view.paint(drawn);
    ASSERT_EQ(drawn.fills.size(), 1U);
    const Rect plate = drawn.fills.front();
    const auto mark = std::ranges::find_if(
        drawn.runs, [](const auto& run) { return run.words == "," || run.words == "!"; });
    ASSERT_NE(mark, drawn.runs.begin());
    ASSERT_NE(mark + 1, drawn.runs.end());
    const auto& before = *(mark - 1);
    const auto& after = *(mark + 1);
    const double space = ruler().width(" ", {after.size});
    EXPECT_GE(plate.x + 0.5, before.baseline.x + ruler().width(before.words, {before.size}));
    // The next run may begin with its own space.
    const double next_word = after.baseline.x + (after.words.starts_with(' ') ? space : 0);
    EXPECT_GE(next_word - plate.right(), space - 0.5);
    EXPECT_GE(plate.width, 0.6 * after.size);
  }
}

// A gap at the end of a sentence is where its mark goes: it follows the last word on its line,
// however the sentence wraps, and the mark that comes in its place moves no word.
TEST_F(Reader, AClosingGapStaysOnTheLineOfTheLastWordAndItsMarkMovesNoWord) {
  using Boxes = std::map<std::string, Rect>;
  const auto boxes_at = [&](int ticks) {
    tick(ticks);
    Boxes boxes;
    for (const auto& sight : sights()) {
      const std::string& words = sight.clip->symbol().figure->text;
      // The gap is the one line drawn without words; the cards around have no words either.
      if (!words.empty() || sight.box.height < 60) boxes[words] = sight.box;
    }
    return boxes;
  };
  for (const char* sentence :
       {"I am in class 3", "What is your name", "I have an orange pencil", "Where is the cat"}) {
    SCOPED_TRACE(sentence);
    show(std::string("{kind: clip, length: 60, stop: 60, columns: 4, cards: [") + "{sentence: [" +
         sentence +
         ", {layers: [{gap: \"\", until: 39}, {text: \"*.*\", from: 40}]}]}, {picture: key}, "
         "{picture: key}, {picture: key}]}");
    const Boxes before = boxes_at(30);
    const Boxes after = boxes_at(25);
    const std::string words = sentence;
    const std::string last = words.substr(words.rfind(' ') + 1);
    ASSERT_TRUE(before.contains(last) && before.contains("") && after.contains("."));
    const Rect word = before.at(last), gap = before.at(""), mark = after.at(".");
    EXPECT_LT(gap.y, word.bottom()) << "the gap went below its word";
    EXPECT_GT(gap.bottom(), word.y);
    EXPECT_NEAR(gap.x, word.right(), 12);
    EXPECT_GE(mark.x, gap.x - 1);
    EXPECT_LE(mark.right(), gap.right() + 1);
    for (const auto& [each, box] : before) {
      if (!each.empty()) {
        EXPECT_EQ(after.at(each), box) << each;
      }
    }
  }
}

// So does a gap for the last word, before the full stop: "He walks to ____." in a narrow card
// breaks before a word, not before the gap.
TEST_F(Reader, AGapForTheLastWordStaysOnTheLineOfTheWordBeforeIt) {
  for (const char* sentence : {"He walks to", "He gets up at", "Sami has a red"}) {
    SCOPED_TRACE(sentence);
    show(std::string("{kind: clip, columns: 4, cards: [{sentence: [") + sentence +
         ", {gap: \"\"}, .]}, {picture: key}, {picture: key}, {picture: key}]}");
    tick(10);
    std::map<std::string, Rect> boxes;
    for (const auto& sight : sights()) {
      const std::string& words = sight.clip->symbol().figure->text;
      if (!words.empty() || sight.box.height < 60) boxes[words] = sight.box;
    }
    const std::string words = sentence;
    const std::string last = words.substr(words.rfind(' ') + 1);
    ASSERT_TRUE(boxes.contains(last) && boxes.contains("") && boxes.contains("."));
    for (const char* after : {"", "."}) {
      EXPECT_LT(boxes[after].y, boxes[last].bottom()) << "\"" << after << "\" went below";
      EXPECT_GT(boxes[after].bottom(), boxes[last].y) << "\"" << after << "\"";
    }
  }
}

// A sentence with gaps that takes two lines takes them evenly, so that its last word does not
// stand alone below the gap that belongs with it.
TEST_F(Reader, ASentenceWithGapsWrapsIntoEvenLines) {
  show(R"({kind: clip, columns: 2, cards: [
             [{sentence: [There are, {gap: ""}, people in my family.]}, three],
             [{sentence: [My mother is, {gap: ""}, .]}, {row: [{picture: key}, {picture: key}]}],
             [{sentence: [My father is, {gap: ""}, .]}, {row: [{picture: key}, {picture: key}]}],
             [{sentence: [I have, {gap: ""}, brothers and, {gap: ""}, sisters.]}, no]]})");
  tick(10);
  std::vector<Rect> gaps;
  std::map<std::string, Rect> words;
  for (const auto& sight : sights()) {
    const std::string& text = sight.clip->symbol().figure->text;
    if (text.empty() && sight.box.height < 60) gaps.push_back(sight.box);
    if (!text.empty()) words[text] = sight.box;
  }
  ASSERT_EQ(gaps.size(), 5U);
  ASSERT_TRUE(words.contains("I have") && words.contains("sisters."));
  const Rect last = words["sisters."];
  ASSERT_GT(last.y, words["I have"].bottom()) << "it should take two lines here";
  EXPECT_TRUE(std::ranges::any_of(gaps, [&](Rect gap) {
    return gap.bottom() > last.y && gap.y < last.bottom();
  })) << "\"sisters.\" stands alone on its line";
}

TEST_F(Reader, AGapCanBeGivenRoomForSoManyLetters) {
  // How far the full stop after the gap stands from the start of the sentence, in letters.
  const auto letters_before_stop = [&](const std::string& gap) {
    show("{kind: clip, sentence: [Name, " + gap + ", .]}");
    tick(10);
    std::map<std::string, const View::Sight*> seen;
    const std::vector<View::Sight> all = sights();
    for (const auto& sight : all) seen[sight.clip->symbol().figure->text] = &sight;
    EXPECT_TRUE(seen.contains("Name") && seen.contains(".")) << gap;
    if (!seen.contains("Name") || !seen.contains(".")) return 0.0;
    const double letter = seen["Name"]->clip->symbol().figure->type_size / 2;  // EvenRuler's.
    return (seen["."]->box.x - seen["Name"]->box.x) / letter;
  };
  const double plain = letters_before_stop("{gap: \"\"}");
  EXPECT_LT(plain, 4 + 9);
  EXPECT_GE(letters_before_stop("{gap: \"\", letters: 9}"), 4 + 9);
  EXPECT_GE(letters_before_stop("{gap: \"\", letters: 20}"), 4 + 20);
}

// Words laid out one by one before a closing gap stand a space apart, as in any text, whatever
// the size of their type.
TEST_F(Reader, WordsBeforeAClosingGapStandASpaceApart) {
  for (const char* zoom : {"0.6", "1.5"}) {
    show(std::string("{kind: clip, sentence: [In the afternoon I, {gap: \"\"}, .], zoom: ") + zoom +
         "}");
    tick(5);
    std::map<std::string, View::Sight> seen;
    for (const auto& sight : sights()) seen.emplace(sight.clip->symbol().figure->text, sight);
    ASSERT_TRUE(seen.contains("In") && seen.contains("the")) << zoom;
    const double space = seen.at("In").clip->symbol().figure->type_size / 2;  // EvenRuler's.
    EXPECT_NEAR(seen.at("the").box.x - seen.at("In").box.right(), space, 1) << zoom;
  }
}

// An arrow between a number and its word is as large as they are high, not a dash beside them.
TEST_F(Reader, ASignAmongLargeWordsIsAsLargeAsThey) {
  show("{kind: clip, row: [sixty-four, {sign: arrow}, 64]}");
  tick(5);
  double sign = 0;
  double words = 0;
  for (const auto& sight : sights()) {
    const auto& figure = *sight.clip->symbol().figure;
    if (figure.text.empty()) sign = std::max(sign, sight.box.width);
    if (figure.text == "sixty-four") words = figure.type_size;
  }
  ASSERT_GT(words, 45);
  EXPECT_GT(sign, words * 0.8);
}

// A card whose words come later comes with them: an empty card would stand waiting for them.
TEST_F(Reader, ACardComesWithWhatItHolds) {
  show(
      "{kind: clip, length: 100, cards: [one, {text: two, from: 20, motion: pop}, {text: three, "
      "from: 40}]}");
  const auto plates = [&] {
    return std::ranges::count_if(sights(), [](const View::Sight& sight) {
      return sight.clip->symbol().figure->text.empty() && sight.box.height > 60;
    });
  };
  tick(5);
  EXPECT_EQ(plates(), 1);
  tick(30);
  EXPECT_EQ(plates(), 2);
  EXPECT_THAT(words_in_view(), ::testing::HasSubstr("two"));
  tick(30);
  EXPECT_EQ(plates(), 3);
}

// A gap for one mark at the end of a question is short, so that it does not read as a word's gap.
TEST_F(Reader, AGapForOneMarkIsShorterThanAWordsGap) {
  const auto gap_width = [&](const std::string& gap) {
    show("{kind: clip, sentence: [Where is the bird, " + gap + "]}");
    tick(10);
    double width = 0;
    for (const auto& sight : sights())
      if (sight.clip->symbol().figure->text.empty() && sight.box.height < 60)
        width = sight.box.width;
    return width;
  };
  const double word = gap_width("{gap: \"\"}");
  const double mark = gap_width("{gap: \"\", letters: 1}");
  EXPECT_GT(mark, 0);
  EXPECT_LT(mark, word * 0.7);
}

// The answer written in a gap that a full stop follows keeps as close to it as a word's last
// letter would: "The first day is Monday.", not "Monday ."; the line runs under it to the mark.
TEST_F(Reader, AnAnswerInAGapBeforeAMarkKeepsCloseToTheMark) {
  for (const char* answer : {"Monday", "is", "Thursday"}) {
    SCOPED_TRACE(answer);
    show(std::string("{kind: clip, sentence: [The first day, {gap: ") + answer + "}, .]}");
    tick(10);
    std::map<std::string, View::Sight> seen;
    for (const auto& sight : sights()) seen.emplace(sight.clip->symbol().figure->text, sight);
    ASSERT_TRUE(seen.contains(answer) && seen.contains("."));
    const double letter = seen.at(".").clip->symbol().figure->type_size / 2;  // EvenRuler's.
    EXPECT_LT(seen.at(".").box.x - seen.at(answer).box.right(), letter / 2);
    EXPECT_GT(seen.at(answer).box.x - seen.at("day").box.right(), letter / 2)
        << "the answer ran into the words before the gap";
  }
}

/// The lines of a text as they are drawn: the words that share a baseline.
class Lines : public BlankPainter {
 public:
  void text(std::string_view words, Point baseline, Font, Colour) override {
    if (lines.empty() || baseline.y != last_baseline) lines.emplace_back();
    last_baseline = baseline.y;
    lines.back() += words;
  }

  std::vector<std::string> lines;
  double last_baseline = 0;
};

TEST_F(Reader, WrappedLinesAreAsEvenAsSoManyLinesCanBe) {
  // At this ruler and size, every letter and space is 10 wide.
  EvenRuler ruler;
  struct Case {
    const char* words;
    double width;
    std::vector<std::string> lines;
    bool by_sentence = false;
  };
  for (const Case& each : {
           Case{"Listen and say.", 200, {"Listen and say."}},
           // Taking all that fits would leave "bin." alone.
           Case{"Put the bean in the bin.", 200, {"Put the bean", "in the bin."}},
           Case{"Tuli can swim well", 100, {"Tuli can", "swim well"}},
           Case{"A tailor needs a needle and thread.",
                140,
                {"A tailor needs", "a needle", "and thread."}},
           // A sentence still begins its own line; and "the" keeps with its noun.
           Case{"Many frogs live in the pond. They sit on the leaves and sing.",
                300,
                {"Many frogs live in the pond.", "They sit on", "the leaves and sing."}},
           // Asked to, each sentence begins a line, though both would fit on one.
           Case{"I see a cat. It is black.", 400, {"I see a cat.", "It is black."}, true},
           Case{"I see a cat. The cat sits on the mat.",
                150,
                {"I see a cat.", "The cat sits", "on the mat."},
                true},
       }) {
    Symbol holder;
    scene::Piece words = scene::label(each.words, {20}, theme::ink, scene::Align::left);
    if (each.by_sentence) words = scene::sentence_by_sentence(words);
    words.place({.holder = &holder, .frames = {1, 1}}, {&ruler}, {0, 0, each.width, 400});
    ASSERT_EQ(holder.placements.size(), 1U);
    Lines drawn;
    holder.placements[0].symbol->figure->draw(drawn, {stage.top(), Mood::asleep, 1});
    EXPECT_EQ(drawn.lines, each.lines) << each.words;
  }
}

/// Bold letters are wider, as in the real type, so that setting a word bold moves what follows it.
class BoldRuler : public Ruler {
 public:
  static double letter(Font font) { return font.size * (font.bold ? 0.6 : 0.5); }
  double width(std::string_view words, Font font) override {
    return static_cast<double>(words.size()) * letter(font);
  }
};

/// Where each letter of a text is drawn, and the bars drawn under letters.
class Letters : public BlankPainter {
 public:
  struct Letter {
    char c;
    double x;
    double baseline;
    bool bold;
    double width;
    auto operator<=>(const Letter&) const = default;
  };
  struct Bar {
    Rect box;
    std::uint32_t rgb;
  };

  void text(std::string_view words, Point baseline, Font font, Colour) override {
    const double width = BoldRuler::letter(font);
    for (std::size_t at = 0; at < words.size(); ++at) {
      if (words[at] == ' ') continue;
      letters.push_back(
          {words[at], baseline.x + static_cast<double>(at) * width, baseline.y, font.bold, width});
    }
  }
  void fill(const Path& path, Colour colour) override {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const Path::Step& step : path.steps) {
      const std::size_t used = step.verb == Path::Verb::curve   ? 3
                               : step.verb == Path::Verb::close ? 0
                                                                : 1;
      for (std::size_t at = 0; at < used; ++at) {
        const Point point = step.points[at];
        left = std::min(left, point.x), right = std::max(right, point.x);
        top = std::min(top, point.y), bottom = std::max(bottom, point.y);
      }
    }
    bars.push_back({{left, top, right - left, bottom - top}, colour.rgb});
  }

  /// The words that a bar lies under, just below their line: a space where letters stand apart.
  std::string over(const Bar& bar, double type) const {
    std::string words;
    const Letter* last = nullptr;
    for (const Letter& each : letters) {
      const bool above = each.baseline < bar.box.y && each.baseline > bar.box.y - type / 2;
      if (!above || each.x < bar.box.x - 0.5 || each.x + each.width > bar.box.right() + 0.5) {
        continue;
      }
      if (last != nullptr && each.x > last->x + last->width + 0.5) words += ' ';
      words += each.c;
      last = &each;
    }
    return words;
  }

  std::vector<Letter> letters;
  std::vector<Bar> bars;
};

TEST_F(Reader, UnderlinedMarksLieUnderTheirWordsWhichStandWhereTheyWouldUnmarked) {
  BoldRuler ruler;
  const double type = 20;
  const auto drawn = [&](const scene::Piece& words, double width) {
    Symbol holder;
    words.place({.holder = &holder, .frames = {1, 1}},
                {.ruler = &ruler, .type = type, .wraps = true}, {0, 0, width, 400});
    Letters letters;
    if (holder.placements.size() == 1) {
      holder.placements[0].symbol->figure->draw(letters, {stage.top(), Mood::asleep, 1});
    }
    return letters;
  };
  struct Case {
    std::string words;
    double width;
    std::vector<std::string> underlined;
  };
  for (const Case& each : {
           Case{"*Tuli* and *Rafi*\nlive in *Khulna*.", 400, {"Tuli", "Rafi", "Khulna"}},
           // One mark over two words is one line; two marks side by side are two.
           Case{"*Miss Hena* is our teacher.", 400, {"Miss Hena"}},
           Case{"We go to *Cox* *Bazar* in *December*.", 250, {"Cox", "Bazar", "December"}},
           // Set bold, the marks would take the line more room and break it elsewhere.
           Case{"On *Friday*, *Tuli* and *Sami* fly a kite.", 240, {"Friday", "Tuli", "Sami"}},
       }) {
    SCOPED_TRACE(each.words);
    std::string plain = each.words;
    std::erase(plain, '*');
    const Letters unmarked = drawn(scene::text(plain), each.width);
    const Letters marked = drawn(scene::underlined(scene::text(each.words)), each.width);
    ASSERT_FALSE(unmarked.letters.empty());
    EXPECT_EQ(marked.letters, unmarked.letters) << "a letter moved, or was set bold";
    std::vector<std::string> underlined;
    for (const Letters::Bar& bar : marked.bars) {
      underlined.push_back(marked.over(bar, type));
      EXPECT_EQ(bar.rgb, theme::accent.rgb);
      EXPECT_GE(bar.box.height, type * 0.06) << "thick enough to see from the back";
      EXPECT_LT(bar.box.bottom(), bar.box.y + type * 0.3);
    }
    EXPECT_EQ(underlined, each.underlined);
    EXPECT_TRUE(drawn(scene::text(each.words), each.width).bars.empty())
        << "marked, not underlined";
  }
}

TEST_F(Reader, TextsToReadInCardsSideBySideBeginInOneLine) {
  // Under pictures of one size, a text of two lines and one of four: they begin at one height,
  // where a caption of a word or a key would stand at the foot of its card.
  show(R"(
kind: clip
cards:
  - column: [{picture: crow}, {by_sentence: yes, text: A crow. It is black.}]
  - column: [{picture: sunrise}, {by_sentence: yes, text: It gets up early. It is quick. It is active. It flies.}]
  - column: [{picture: rubbish}, Food.]
)");
  tick(10);
  std::map<std::string, double> tops;
  for (const auto& sight : sights()) tops[sight.clip->symbol().figure->text] = sight.box.y;
  ASSERT_TRUE(tops.contains("A crow. It is black.") && tops.contains("Food."));
  EXPECT_DOUBLE_EQ(tops["A crow. It is black."],
                   tops["It gets up early. It is quick. It is active. It flies."]);
  EXPECT_GT(tops["Food."], tops["A crow. It is black."] + 20) << "a caption stays at the foot";
}

// In cards side by side, what stands over the last piece of each keeps together at the top: the
// word under each picture stands in one line with its neighbours', whatever comes under it.
TEST_F(Reader, WordsUnderPicturesInCardsSideBySideStandInOneLine) {
  show(R"(
kind: clip
cards:
  - column: [{picture: crow}, yesterday, "the day before today: it came before this one, and it has gone"]
  - column: [{picture: crow}, today, now]
)");
  tick(10);
  std::map<std::string, Rect> boxes = boxes_in_sight();
  ASSERT_TRUE(boxes.contains("yesterday") && boxes.contains("today"));
  EXPECT_NEAR(boxes["yesterday"].y, boxes["today"].y, 0.5);
}

// Cards one under another, each with a row, read as a list: the words beside pictures of one
// size begin in one line, however long each is.
TEST_F(Reader, RowsInCardsOneUnderAnotherBeginInOneLine) {
  show(R"(
kind: clip
columns: 1
cards:
  - row: [{picture: tomato}, {picture: french-fries}, "Tomatoes are healthy."]
  - row: [{picture: hamburger}, {picture: cucumber}, "Cucumbers are healthy. Burgers are not."]
)");
  tick(10);
  std::map<std::string, Rect> boxes = boxes_in_sight();
  ASSERT_TRUE(boxes.contains("Tomatoes are healthy.") && boxes.contains("hamburger"));
  EXPECT_NEAR(boxes["Tomatoes are healthy."].x, boxes["Cucumbers are healthy. Burgers are not."].x,
              0.5);
  EXPECT_NEAR(boxes["tomato"].x, boxes["hamburger"].x, 0.5);
}

// A column of words in a table reads down its left edge, as a list does; a column of numbers,
// as the days of a calendar, keeps each in the middle of its cell.
TEST_F(Reader, AColumnOfWordsInATableBeginsInOneLineAndOneOfNumbersStaysCentred) {
  show(R"(
kind: clip
table:
  - [seventy-one, "1"]
  - [seventy-seven, "12"]
  - [eighty, "28"]
)");
  tick(10);
  std::map<std::string, Rect> boxes;
  for (const auto& sight : sights()) boxes[sight.clip->symbol().figure->text] = sight.box;
  for (const char* words : {"seventy-one", "seventy-seven", "eighty", "1", "28"}) {
    ASSERT_TRUE(boxes.contains(words)) << words;
  }
  EXPECT_NEAR(boxes["seventy-one"].x, boxes["eighty"].x, 0.5);
  EXPECT_NEAR(boxes["seventy-seven"].x, boxes["eighty"].x, 0.5);
  EXPECT_NEAR(boxes["1"].centre().x, boxes["28"].centre().x, 0.5);
}

// A head as wide as "between" over a column of numbers leaves them in the middle of the column
// with it: measured with the head, they stood at its left, out of line with a narrower column's.
TEST_F(Reader, AHeadOverAColumnOfNumbersLeavesThemInTheMiddle) {
  show(R"(
kind: clip
head: [before, between, after]
table:
  - ["31", "32", "33"]
  - ["36", "37", "38"]
)");
  tick(10);
  std::map<std::string, Rect> boxes;
  for (const auto& sight : sights()) boxes[sight.clip->symbol().figure->text] = sight.box;
  for (const auto& [head, number] :
       {std::pair{"before", "31"}, {"between", "37"}, {"after", "33"}}) {
    ASSERT_TRUE(boxes.contains(head) && boxes.contains(number)) << head;
    EXPECT_NEAR(boxes[head].centre().x, boxes[number].centre().x, 0.5) << head;
  }
}

// Beside a column of pictures, a line of a rhyme begins next to its picture: the width to spare
// goes to the lines, and they begin at the left of their column.
TEST_F(Reader, ALineInATableBeginsNextToItsPicture) {
  show(R"(
kind: clip
table:
  - [{picture: kite}, "In October, kites fly free."]
  - [{picture: cold-night}, "In December, nights are cold."]
)");
  tick(10);
  std::map<std::string, Rect> boxes = boxes_in_sight();
  ASSERT_TRUE(boxes.contains("kite") && boxes.contains("In October, kites fly free."));
  const Rect kite = boxes["kite"];
  const Rect line = boxes["In October, kites fly free."];
  EXPECT_GT(line.x, kite.right());
  EXPECT_LT(line.x - kite.right(), 30) << "the line stands next to its picture";
  EXPECT_NEAR(line.x, boxes["In December, nights are cold."].x, 0.5);
}

TEST_F(Reader, KnowsEveryKindAndKeyInTheManualsExamples) {
  std::istringstream manual(Folder(TOLVA_SOURCE_DIR).read("docs/movie-format.md").value());
  std::string examples;
  for (std::string line; std::getline(manual, line);) {
    if (line != "```yaml") continue;
    std::string yaml = "kind: clip\nalso:\n";
    while (std::getline(manual, line) && line != "```") yaml.append("  ").append(line) += '\n';
    SCOPED_TRACE(yaml);
    // An example is a fragment, so it may well lack a label or a recording that it names.
    for (const Problem& problem : read(yaml).problems) {
      EXPECT_THAT(problem.what(), ::testing::Not(::testing::HasSubstr("unknown key")));
    }
    examples += yaml;
  }
  for (const auto& [name, reader] : sources.kinds) {
    EXPECT_NE(examples.find("kind: " + name), std::string::npos) << name << " has no example";
  }
}

}  // namespace
}  // namespace tolva::testing
