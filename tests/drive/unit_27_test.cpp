// The boat game of unit 27, played through tolva-drive as a class would: only the boats lead on.
#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

using BoatGame = DriveTest;

TEST_F(BoatGame, EachBoatWaitsForItsKeyAndSailsTheClassOnToTheNextBoat) {
  events("open u_27_less_4_6_se_b");
  touch("start");
  touch("button_2");  // "More", to the game.
  events("tick 20");
  touch("nxt_btn");
  events("tick 300");
  ASSERT_EQ(slide(), 8);  // The first boat waits, however long the class talks.

  struct Boat {
    std::string key;
    std::string name;
    int frames;  // From the touch to the end of its crossing.
  };
  const std::vector<Boat> boats{{"Bt15", "Symbol3_73", 121},
                                {"button_3", "_13_76", 127},
                                {"button_4", "_18_78", 148},
                                {"btn_2", "_11_80", 180}};
  for (std::size_t i = 0; i < boats.size(); ++i) {
    const Boat& boat = boats[i];
    SCOPED_TRACE(boat.name);
    EXPECT_EQ(clip(boat.name).at("frame"), 1);
    touch(boat.key);
    events("tick " + std::to_string(boat.frames - 1));
    EXPECT_EQ(slide(), static_cast<int>(8 + i));
    events("tick 1");
    EXPECT_EQ(slide(), static_cast<int>(9 + i));
  }

  touch("button_5");
  events("tick 300");
  EXPECT_EQ(slide(), 12);  // The last boat stays, and the class with it.
  EXPECT_EQ(clip("_20_83").at("frame"), 96);
  touch("pre_btn");
  events("tick 5");
  EXPECT_EQ(slide(), 11);
  EXPECT_EQ(clip("_11_80").at("frame"), 1);
}

}  // namespace
}  // namespace tolva::drive
