// Unit 39's sentence sections played through tolva-drive: both tabs lead on, each to its own part.
#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

class Unit39 : public DriveTest {
 protected:
  double height_of(const std::string& tab) { return clip(tab).at("box").at(1); }
};

// The slide after the first part holds no arrow on, so without the second tab the part after it
// could not be reached.
TEST_F(Unit39, LessonLeadsToTheCueOfSlide3AndMoreToThePartAfterIt) {
  struct Case {
    std::string movie;
    std::string cue;
    int more;
  };
  for (const Case& c :
       {Case{"u_39_less_1_3_se_a", "snd/pairwork_what_should_we_healthy.mp3", 4},
        Case{"u_39_less_4_6_se_a", "snd/rearranging_words_tomake_a_sentence.mp3", 6}}) {
    SCOPED_TRACE(c.movie);
    events("open " + c.movie);
    touch("start");
    events("tick 10");
    touch("button_2");
    events("tick 10");
    EXPECT_EQ(slide(), c.more);
    EXPECT_EQ(height_of("button_2"), 8);
    EXPECT_EQ(height_of("button_1"), 4.2);

    touch("button_1");
    bool heard = false;
    for (const Json& event : events("tick 10")) heard = heard || event.value("sound", "") == c.cue;
    EXPECT_EQ(slide(), 3);
    EXPECT_TRUE(heard);
    EXPECT_EQ(height_of("button_1"), 8);
    EXPECT_EQ(height_of("button_2"), 4.2);
  }
}

}  // namespace
}  // namespace tolva::drive
