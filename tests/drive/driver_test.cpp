// The commands of tolva-drive, on the first section of the course.
#include "drive/driver.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

// Sends the driver its text commands and reads the JSON answers: events for what happened, the
// tree for how the movie stands. Each test gets a fresh driver from the fixture, so a movie opened
// in one is not open in the next. Boxes are read from the tree first and then turned into the
// point to press. Unlike the inherited clip lookup, child searches the movie's direct children
// only, and by name alone.
class Drive : public DriveTest {
 protected:
  Json child(const std::string& name) {
    const Json movie = tree();
    for (const Json& node : movie.at("children")) {
      if (node.at("name") == name) return node;
    }
    // A null value, on which a later at() throws, so a missing child fails the test.
    return {};
  }
};

TEST_F(Drive, PlaysASectionByThePointerAndTellsWhatHappened) {
  EXPECT_EQ(events("open u_1_less_1_3_se_a"),
            Json::parse(R"([{"frame": 1, "full_screen": true}, {"frame": 1, "silence": true}])"));
  EXPECT_EQ(child("nxt_btn").at("visible"), false);

  const Json start = child("start");
  EXPECT_EQ(start.at("wired"), Json{"click"});
  EXPECT_FALSE(start.contains("frame"));
  const std::vector<int> box = start.at("box");
  const std::string middle =
      std::to_string(box[0] + box[2] / 2) + " " + std::to_string(box[1] + box[3] / 2);
  EXPECT_EQ(driver.answer("at " + middle).at("id"), start.at("id"));
  EXPECT_EQ(driver.answer("at 1 539").at("id"), nullptr);

  events("press " + middle);
  events("release " + middle);
  EXPECT_EQ(events("tick 100"),
            Json::parse(R"([{"frame": 80, "sound": "snd/g_listen_and_say.mp3"}])"));
  EXPECT_EQ(tree().at("frame"), 104);

  for (const auto& [jump, slide] : {std::pair{"jump s3", 3}, {"jump 218", 2}}) {
    events(jump);
    EXPECT_EQ(tree().at("slide_jamping"), slide);
    EXPECT_EQ(tree().at("playing"), true);
  }
}

TEST_F(Drive, AnswersWhatCannotBeDoneWithOneFailure) {
  events("open u_1_less_1_3_se_a");
  // The order counts: once "open absent" has failed, "jump 1" has no movie to act on, and the tree
  // read below is null.
  for (const char* command : {"", "dance", "tick", "tick -1", "tick 2 3", "move 1", "jump nowhere",
                              "jump 0", "shot /no/such/folder.png", "open absent", "jump 1"}) {
    const Json happened = events(command);
    EXPECT_TRUE(happened.size() == 1 && happened[0].contains("failed")) << command << happened;
  }
  EXPECT_EQ(tree(), nullptr);
}

TEST_F(Drive, ShootsAFullHdPicture) {
  // The spaces in the name show that the path runs to the end of the command; the process id keeps
  // parallel runs apart.
  const std::string file = testing::TempDir() + "tolva shot " + std::to_string(getpid()) + ".png";
  EXPECT_TRUE(events("shot " + file).empty());
  std::string head(24, '\0');
  std::ifstream(file, std::ios::binary).read(head.data(), std::ssize(head));
  std::filesystem::remove(file);
  // Width and height follow the IHDR tag, high byte first: 0x0780 is 1920 and 0x0438 is 1080. The
  // length 12 is needed because the literal holds zero bytes.
  EXPECT_EQ(head.substr(12), std::string("IHDR\0\0\x07\x80\0\0\x04\x38", 12));
}

}  // namespace
}  // namespace tolva::drive
