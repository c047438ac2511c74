// The middle-sound sort of unit 35, played through tolva-drive as a pupil would play it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/driver.hpp"
#include "drive/tree.hpp"

namespace tolva::drive {
namespace {

// The box is read as left, top, width and height, and the result is the "x y" text that the
// pointer commands take. A box of 10, 20, 40, 60 gives "30.000000 50.000000".
std::string middle_of(const Json& node) {
  const std::vector<double> box = node.at("box");
  return std::to_string(box[0] + box[2] / 2) + " " + std::to_string(box[1] + box[3] / 2);
}

class MiddleSoundSort : public testing::Test {
 protected:
  void SetUp() override {
    answer("open u_35_less_4_6_se_c");
    answer("jump number");
    answer("tick 30");
  }
  Json answer(const std::string& command) { return driver.answer(command); }
  Json board() {
    const Json movie = answer("tree").at("tree");
    const Json* found = find(movie, "briwe_24");
    if (found == nullptr) throw std::runtime_error("the sort is not on the slide");
    return *found;
  }
  // Searches inside the sort only, so a clip of the same name elsewhere on the slide is not picked
  // up.
  Json part(const std::string& name) {
    const Json whole = board();
    const Json* found = find(whole, name);
    if (found == nullptr) throw std::runtime_error("the sort has no " + name);
    return *found;
  }
  // Both middles are read before the press, so the path does not depend on what the drag moves.
  // The closing ticks give the item time to go home or vanish before a test looks at it.
  void drag(const std::string& item, const std::string& target) {
    const std::string from = middle_of(part(item));
    const std::string to = middle_of(part(target));
    answer("move " + from);
    answer("press " + from);
    answer("move " + to);
    answer("release " + to);
    answer("tick 30");
  }

  Driver driver{TOLVA_APP_DIR};
};

struct Member {
  std::string item;
  std::string own_target;
  std::string other_target;
};

// The short "i" of ship goes to hit_1, the long "ee" of sheep to hit_2.
const std::vector<Member> members{
    {"item_a", "hit_1", "hit_2"}, {"item_b", "hit_1", "hit_2"}, {"item_c", "hit_1", "hit_2"},
    {"item_d", "hit_1", "hit_2"}, {"item_e", "hit_1", "hit_2"}, {"item_f", "hit_2", "hit_1"},
    {"item_g", "hit_2", "hit_1"}, {"item_h", "hit_2", "hit_1"}, {"item_i", "hit_2", "hit_1"},
    {"item_j", "hit_2", "hit_1"},
};

TEST_F(MiddleSoundSort, EachPictureGoesBackFromTheOtherGroupAndStaysInItsOwn) {
  // The wrong group comes first because a right drop hides the item. For item_a, hit_2 must send
  // it back to exactly its first box, and then hit_1 must take it in.
  for (const Member& member : members) {
    const std::vector<double> home = part(member.item).at("box");
    drag(member.item, member.other_target);
    EXPECT_EQ(part(member.item).at("box"), home) << member.item << " stayed in the wrong group";
    EXPECT_TRUE(part(member.item).at("visible")) << member.item;

    drag(member.item, member.own_target);
    EXPECT_FALSE(part(member.item).at("visible")) << member.item << " was not taken in";
  }
  // Checked once all ten items are in: it shows that every answer clip has left frame 1, not which
  // item played it.
  for (int answer_number = 1; answer_number <= 10; ++answer_number) {
    const std::string name = "ans_" + std::to_string(answer_number);
    EXPECT_NE(part(name).at("frame"), 1) << name << " was never played";
  }
}

}  // namespace
}  // namespace tolva::drive
