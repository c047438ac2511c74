// The number games of unit 30, played through tolva-drive as a pupil would play them.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

// Plays three number games by what a pupil sees and hears, not by a fixed table of places.
// Numerals, words and boxes are read out of the tree, matched by where they stand, and then used
// to drag or touch the right clip. The number_words table ties each numeral to its word for the
// first two games, while the third listens to the sounds in the events. A box is a copy from one
// moment, so it is read again after anything that may move the clip.
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  double middle_x() const { return x + width / 2; }
  double middle_y() const { return y + height / 2; }
};

Box box_of(const Json& node) {
  const std::vector<double> box = node.at("box");
  return {box[0], box[1], box[2], box[3]};
}

/// The first text at or under a node.
std::string text_in(const Json& node) {
  // A node with a text of its own answers at once, even if that text is empty; the loop above it
  // then goes on to the next child. Hidden nodes count too.
  if (node.contains("text")) return node.at("text");
  for (const Json& child : node.at("children")) {
    if (std::string text = text_in(child); !text.empty()) return text;
  }
  return {};
}

class Unit30 : public DriveTest {
 protected:
  // Carries from middle to middle. The forty ticks at the end give the item time to settle, so a
  // box read after the call shows where it came to rest.
  void drag(const Box& from, const Box& to) {
    const std::string start =
        std::to_string(from.middle_x()) + " " + std::to_string(from.middle_y());
    const std::string end = std::to_string(to.middle_x()) + " " + std::to_string(to.middle_y());
    events("move " + start);
    events("press " + start);
    events("move " + end);
    events("release " + end);
    events("tick 40");
  }
};

/// The numbers of the unit, and how they are written.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> number_words{{
    {"20", "twenty"},
    {"21", "twenty-one"},
    {"22", "twenty-two"},
    {"23", "twenty-three"},
    {"24", "twenty-four"},
    {"25", "twenty-five"},
    {"26", "twenty-six"},
    {"27", "twenty-seven"},
    {"28", "twenty-eight"},
    {"29", "twenty-nine"},
    {"30", "thirty"},
}};

TEST_F(Unit30, EachNumeralFrom20To30GoesOntoItsWordAndNowhereElse) {
  events("open u_30_less_4_6_se_a");
  events("jump s5");
  events("tick 30");

  // A target's word is the one that stands just left of its box, in the same row.
  std::map<std::string, std::string> item_of_numeral;
  std::map<std::string, Box> target_of_word;
  std::map<std::string, Box> words_seen;
  const Json board = clip("match_20_30");
  for (const Json& child : board.at("children")) {
    const std::string name = child.at("name");
    const std::string text = text_in(child);
    // Numerals sit in clips named item_, words in clips with no name, which is how the two kinds
    // of text are told apart.
    if (name.starts_with("item_")) item_of_numeral[text] = name;
    if (name.empty() && !text.empty()) words_seen[text] = box_of(child);
  }
  for (const Json& child : board.at("children")) {
    if (!std::string(child.at("name")).starts_with("hit_")) continue;
    const Box target = box_of(child);
    const std::string* nearest = nullptr;
    double gap = INFINITY;
    for (const auto& [word, seen] : words_seen) {
      // Measured from the word's right edge to the target's left edge: a word at 100, 80 wide, is
      // 20 from a target at 200. A word on the right gives a negative number and is passed over.
      const double left_by = target.x - (seen.x + seen.width);
      if (left_by >= 0 && left_by < gap && std::abs(seen.middle_y() - target.middle_y()) < 10) {
        gap = left_by;
        nearest = &word;
      }
    }
    ASSERT_NE(nearest, nullptr) << child.at("name") << " has no word beside it";
    target_of_word[*nearest] = target;
  }
  ASSERT_EQ(item_of_numeral.size(), number_words.size());
  // Two targets that claimed the same word would share one key and leave the map short of eleven.
  ASSERT_EQ(target_of_word.size(), number_words.size());

  // Twenty dropped on "thirty" goes home again.
  const Box home = box_of(clip(item_of_numeral.at("20")));
  // Done before the right pairs, while every target is still free.
  drag(home, target_of_word.at("thirty"));
  const Box back = box_of(clip(item_of_numeral.at("20")));
  EXPECT_DOUBLE_EQ(back.x, home.x);
  EXPECT_DOUBLE_EQ(back.y, home.y);

  for (const auto& [numeral, word] : number_words) {
    const std::string& item = item_of_numeral.at(std::string(numeral));
    const Box target = target_of_word.at(std::string(word));
    // The item's box is looked up just before the drag and again after it, since the first copy
    // still holds the old place.
    drag(box_of(clip(item)), target);
    const Box landed = box_of(clip(item));
    EXPECT_NEAR(landed.middle_x(), target.middle_x(), 0.5) << numeral << " on " << word;
    EXPECT_NEAR(landed.middle_y(), target.middle_y(), 0.5) << numeral << " on " << word;
  }
}

/// The visible texts under a node, with their boxes, in order.
void texts_in(const Json& node, std::vector<std::pair<std::string, Box>>& texts) {
  // A hidden node hides its whole branch, so children marked visible under it are left out.
  if (!node.at("visible")) return;
  if (node.contains("text")) texts.emplace_back(node.at("text"), box_of(node));
  for (const Json& child : node.at("children")) texts_in(child, texts);
}

TEST_F(Unit30, TheGlassBowlGameWaitsForEachBoatAndItsNumberIsAmongTheBalls) {
  events("open u_30_less_4_6_se_b");
  events("jump s8");
  const std::vector<std::pair<std::string, std::string>> boats{{"Symbol3_73", "ball_key"},
                                                               {"_13_76", "button_3"},
                                                               {"_18_78", "button_4"},
                                                               {"_11_80", "btn_2"}};
  std::set<std::size_t> places;
  int slide = 8;
  for (const auto& [boat, key] : boats) {
    // Nothing is touched in these ticks, so the slide must still be the one the last key led to.
    events("tick 300");
    ASSERT_EQ(tree().at("slide_jamping"), slide) << "the game went on by itself";

    // The balls are the numbers that stand above the water; the word is on the boat's sail.
    std::vector<std::pair<std::string, Box>> seen;
    texts_in(clip(boat), seen);
    std::vector<std::pair<double, std::string>> balls;
    std::string numeral;
    for (const auto& [text, box] : seen) {
      if (text.find_first_not_of("0123456789") == std::string::npos)
        balls.emplace_back(box.x, text);
      for (const auto& [number, word] : number_words) {
        if (text == word) numeral = number;
      }
    }
    ASSERT_FALSE(numeral.empty()) << boat << " carries no number word";
    // Pairs sort by x first, which puts the balls in order from left to right.
    std::ranges::sort(balls);
    const auto right = std::ranges::find(balls, numeral, &std::pair<double, std::string>::second);
    ASSERT_NE(right, balls.end()) << numeral << " is not among the balls of " << boat;
    // The place is an index from the left: with 21, 27 and 24 in a row and 27 on the sail, it is
    // 1.
    places.insert(static_cast<std::size_t>(right - balls.begin()));

    const Json button = clip(key);
    EXPECT_EQ(text_in(button).find_first_of("0123456789"), std::string::npos)
        << key << " gives the answer away";
    touch(button);
    events("tick 240");
    // The step up happens inside the check, and the next round relies on it: 8 becomes 9 after the
    // first boat and 12 after the last.
    EXPECT_EQ(tree().at("slide_jamping"), ++slide) << "after " << key;
  }
  // A set drops repeats, so four boats give four places only if no two agree.
  EXPECT_EQ(places.size(), boats.size()) << "the right ball stands in the same place twice";
}

TEST_F(Unit30, OnlyTheMonthsOfThirtyDaysSayThirtyOnceMore) {
  events("open u_30_less_4_6_se_c");
  std::set<std::string> said_thirty_after;
  int months = 0;
  for (const char* slide : {"s1", "s3", "s4", "s5"}) {
    events(std::string("jump ") + slide);
    events("tick 60");
    for (const char* key : {"btn_1", "btn_2"}) {
      Json heard = touch(clip(key));
      // What the touch itself gave and what the next eighty ticks gave are joined, so a sound
      // counts whichever of them it came in.
      for (const Json& event : events("tick 80")) heard.push_back(event);
      std::string sentence;
      bool thirty = false;
      for (const Json& event : heard) {
        // Events of other kinds have no sound and yield an empty string, which matches neither
        // test below.
        const std::string sound = event.value("sound", "");
        if (sound.starts_with("snd/there_are_")) sentence = sound;
        thirty = thirty || sound == "snd/30.mp3";
      }
      ++months;
      // Had thirty been heard with no sentence, an empty name would enter the set and spoil the
      // comparison.
      if (thirty) said_thirty_after.insert(sentence);
    }
  }
  // Four slides with two keys each.
  EXPECT_EQ(months, 8);
  EXPECT_EQ(said_thirty_after, (std::set<std::string>{"snd/there_are_30_days_in_april_f.mp3",
                                                      "snd/there_are_30_days_in_june_f.mp3",
                                                      "snd/there_are_30_days_in_novemberl_f.mp3",
                                                      "snd/there_are_30_days_in_september_f.mp3"}));
}

}  // namespace
}  // namespace tolva::drive
