// The calendar quiz of unit 34, played through tolva-drive as a class would.
#include "drive/drive_test.hpp"

namespace tolva::drive {
namespace {

/// Started by the course or by a frame.
bool is_heard(const Json& events, const std::string& recording) {
  return has(events, "sound", recording) || has(events, "bound", recording);
}

class CalendarQuiz : public DriveTest {
 protected:
  bool on_stage(const std::string& name) { return find(tree(), name) != nullptr; }
  /// Touches the key `name` inside the clip `holder`.
  void touch(const std::string& holder, const std::string& name) {
    const Json movie = tree();
    const Json* outer = find(movie, holder);
    ASSERT_NE(outer, nullptr) << holder;
    const Json* key = find(*outer, name);
    ASSERT_NE(key, nullptr) << name;
    drive::touch(driver, *key);
  }
};

constexpr auto first_statement = "snd/say_true_or_false_there_are_30_days_in_novemberl_f.mp3";

// The slide says the first statement on its second frame, so the quiz comes with that frame:
// coming back by the tab in mid-quiz must start the quiz again at the statement that is heard.
TEST_F(CalendarQuiz, TheTabInMidQuizStartsItAgainAtTheStatementThatIsSaid) {
  events("open u_34_less_4_6_se_a");
  events("jump additional");
  EXPECT_TRUE(is_heard(events("tick 2"), first_statement));
  events("tick 60");
  touch("Symbol39_44", "button_2");  // True: November has 30 days.
  events("tick 80");
  ASSERT_TRUE(on_stage("Symbol40_50")) << "the quiz has not gone on to the second statement";

  events("jump additional");
  EXPECT_TRUE(is_heard(events("tick 2"), first_statement));
  EXPECT_TRUE(on_stage("Symbol39_44"));
  EXPECT_FALSE(on_stage("Symbol40_50"));
}

}  // namespace
}  // namespace tolva::drive
