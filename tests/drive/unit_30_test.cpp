// The games of unit 30 with the numbers from 20 to 30, played through tolva-drive as a pupil would.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "drive/driver.hpp"

namespace tolva::drive {
namespace {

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
  if (node.contains("text")) return node.at("text");
  for (const Json& child : node.at("children")) {
    if (std::string text = text_in(child); !text.empty()) return text;
  }
  return {};
}

const Json* find(const Json& node, const std::string& name) {
  if (node.at("name") == name || node.at("class") == name) return &node;
  for (const Json& child : node.at("children")) {
    if (const Json* found = find(child, name)) return found;
  }
  return nullptr;
}

class Unit30 : public testing::Test {
 protected:
  Json events(const std::string& command) { return driver.answer(command).at("events"); }
  Json tree() { return driver.answer("tree").at("tree"); }
  Json clip(const std::string& name) {
    const Json movie = tree();
    const Json* found = find(movie, name);
    if (found == nullptr) throw std::runtime_error("nothing is called " + name);
    return *found;
  }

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

  Driver driver{TOLVA_APP_DIR};
};

TEST_F(Unit30, EachNumeralFrom20To30GoesOntoItsWordAndNowhereElse) {
  const std::map<std::string, std::string> words{
      {"20", "twenty"},       {"21", "twenty-one"},  {"22", "twenty-two"}, {"23", "twenty-three"},
      {"24", "twenty-four"},  {"25", "twenty-five"}, {"26", "twenty-six"}, {"27", "twenty-seven"},
      {"28", "twenty-eight"}, {"29", "twenty-nine"}, {"30", "thirty"}};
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
    if (name.starts_with("item_")) item_of_numeral[text] = name;
    if (name.empty() && !text.empty()) words_seen[text] = box_of(child);
  }
  for (const Json& child : board.at("children")) {
    if (!std::string(child.at("name")).starts_with("hit_")) continue;
    const Box target = box_of(child);
    const std::string* nearest = nullptr;
    double gap = INFINITY;
    for (const auto& [word, seen] : words_seen) {
      const double left_by = target.x - (seen.x + seen.width);
      if (left_by >= 0 && left_by < gap && std::abs(seen.middle_y() - target.middle_y()) < 10) {
        gap = left_by;
        nearest = &word;
      }
    }
    ASSERT_NE(nearest, nullptr) << child.at("name") << " has no word beside it";
    target_of_word[*nearest] = target;
  }
  ASSERT_EQ(item_of_numeral.size(), words.size());
  ASSERT_EQ(target_of_word.size(), words.size());

  // Twenty dropped on "thirty" goes home again.
  const Box home = box_of(clip(item_of_numeral.at("20")));
  drag(home, target_of_word.at("thirty"));
  const Box back = box_of(clip(item_of_numeral.at("20")));
  EXPECT_DOUBLE_EQ(back.x, home.x);
  EXPECT_DOUBLE_EQ(back.y, home.y);

  for (const auto& [numeral, word] : words) {
    const std::string& item = item_of_numeral.at(numeral);
    const Box target = target_of_word.at(word);
    drag(box_of(clip(item)), target);
    const Box landed = box_of(clip(item));
    EXPECT_NEAR(landed.middle_x(), target.middle_x(), 0.5) << numeral << " on " << word;
    EXPECT_NEAR(landed.middle_y(), target.middle_y(), 0.5) << numeral << " on " << word;
  }
}

}  // namespace
}  // namespace tolva::drive
