// Sections of units 28 and 29, played by the pointer as a class would.
#include <gtest/gtest.h>

#include "drive/driver.hpp"

namespace tolva::drive {
namespace {

// Plays whole sections through the driver's commands and checks the sounds heard and the frames
// its clips reach. Every lookup asks for a new tree, so a node is a snapshot that does not follow
// later ticks. A press alone lets no time pass; a touch also runs sixty ticks and collects the
// sounds. Tests that look at the very next frame therefore press, and those that want the outcome
// touch.
class PlayedSection : public testing::Test {
 protected:
  Json events(const std::string& command) { return driver.answer(command).at("events"); }

  /// The first node in the open movie whose `key` is `value`, wherever it lies.
  static const Json* find(const Json& node, const char* key, const std::string& value) {
    // The node itself is tried before its children, so the outermost match wins. The pointer leads
    // into the tree passed in, which must outlive it.
    if (node.contains(key) && node.at(key) == value) return &node;
    if (!node.contains("children")) return nullptr;
    for (const Json& child : node.at("children")) {
      if (const Json* found = find(child, key, value)) return found;
    }
    return nullptr;
  }
  Json node(const std::string& value, const char* key = "name") {
    const Json tree = driver.answer("tree").at("tree");
    const Json* found = find(tree, key, value);
    // Copied, since the tree dies on return. Null stands for not found, and reading a field of it
    // throws.
    return found != nullptr ? *found : Json{};
  }
  void press(const std::string& name) {
    const std::vector<int> box = node(name).at("box");
    const std::string middle =
        std::to_string(box[0] + box[2] / 2) + " " + std::to_string(box[1] + box[3] / 2);
    events("press " + middle);
    events("release " + middle);
  }
  /// Touches the middle of what has that name, and gives the sounds of the next second and a half.
  std::vector<std::string> touch(const std::string& name) {
    press(name);
    std::vector<std::string> sounds;
    // Only events of these ticks count; those that press and release answer with are dropped.
    for (const Json& event : events("tick 60")) {
      if (event.contains("bound")) sounds.push_back(event.at("bound"));
      if (event.contains("sound")) sounds.push_back(event.at("sound"));
    }
    return sounds;
  }

  Driver driver{TOLVA_APP_DIR};
};

TEST_F(PlayedSection, EveryBlankOfTheStoryCanBeFilledAndSaysItsWord) {
  events("open u_28_less_3_5_se_a");
  events("jump additional");
  events("tick 60");
  const std::vector<std::pair<std::string, std::string>> blanks{
      {"btn_1", "eating"}, {"btn_2", "happy"},  {"btn_3", "thinks"}, {"btn_4", "sitting"},
      {"btn_5", "flying"}, {"btn_6", "bigger"}, {"btn_7", "strange"}};
  for (const auto& [button, word] : blanks) {
    // The whole list is compared, so a second sound within the sixty ticks fails as well as a
    // wrong one.
    EXPECT_EQ(touch(button), std::vector<std::string>{"snd/" + word + ".mp3"}) << button;
    EXPECT_EQ(node(button).at("visible"), false) << button;
  }
}

TEST_F(PlayedSection, EachGroupOfHeaderPanelsKeepsOneOpenAndTheGroupsStandApart) {
  events("open u_28_less_1_2_se_a");
  press("start");
  const auto frames = [&] {
    std::string seen;
    for (const char* panel : {"fu1", "fu2", "mm_6", "mm_7"}) {
      // The frames are run together in panel order: "2112" means fu1 and mm_7 are on frame 2, the
      // other two on frame 1.
      seen += std::to_string(node(panel).at("frame").get<int>());
    }
    return seen;
  };
  press("fu1");
  press("mm_7");
  EXPECT_EQ(frames(), "2112");
  press("fu2");
  press("mm_6");
  // Opening fu2 sent fu1 back, and mm_6 did so to mm_7, each within its own pair.
  EXPECT_EQ(frames(), "1221");
  events("tick 30");
  EXPECT_EQ(frames(), "1221");
}

TEST_F(PlayedSection, TheLastKeyOfThePlacesBoardRewindsItAndLeavesEveryAnswerStanding) {
  events("open u_29_less_1_3_se_a");
  events("jump s2");
  events("tick 30");
  touch("button_8");
  const Json first_answer = node("a");
  press("button_14");
  // Read before any tick, which is why the key is pressed and not touched. Thirty ticks later the
  // board is at 15, not 35, so it does not simply run on a frame per tick.
  EXPECT_EQ(node("Symbol3_45", "class").at("frame"), 5);
  events("tick 30");
  EXPECT_EQ(node("Symbol3_45", "class").at("frame"), 15);
  // The answers are the same clips as before, still showing what they showed.
  EXPECT_EQ(node("a").at("id"), first_answer.at("id"));
  // A clip made anew or rewound would stand at frame 1.
  EXPECT_GT(node("a").at("frame"), 1);
  EXPECT_GT(node("g").at("frame"), 1);
}

}  // namespace
}  // namespace tolva::drive
