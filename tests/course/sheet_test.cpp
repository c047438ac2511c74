// The contact sheet draws a slide as the player in class shows it: the same movie, laid out by a
// small canvas for the sheet and by a screen's for the launcher, stands in the same boxes.
#include <gmock/gmock.h>

#include <sstream>

#include "playthrough/course.hpp"
#include "playthrough/sitting.hpp"
#include "support/rig.hpp"

namespace tolva::playthrough {
namespace {

/// Every shown clip of a movie with what it draws, one to a line, in the order of the tree.
std::string boxes_of(Clip& movie) {
  std::ostringstream lines;
  lines.precision(5);
  for (Clip* clip : family_of(movie)) {
    bool shown = true;
    for (const Clip* holder = clip; holder != nullptr && shown; holder = holder->holder()) {
      shown = holder->visible();
    }
    if (!shown) continue;
    const Symbol& symbol = clip->symbol();
    const Rect box = clip->box();
    lines << clip->name() << ' ' << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height;
    if (symbol.figure) lines << " \"" << symbol.figure->text << "\" " << symbol.figure->picture;
    lines << '\n';
  }
  return lines.str();
}

struct Slide {
  std::string stem;
  int frame;
};

/// Tables and cards whose type and pictures the sheet was once said to draw smaller.
class SheetAndScreen : public ::testing::TestWithParam<Slide> {};

TEST_P(SheetAndScreen, LayASlideOutAlike) {
  constexpr int ticks = 100;
  const std::string& stem = GetParam().stem;
  const int frame = GetParam().frame;

  testing::Rig screen(TOLVA_APP_DIR, 1920, 1080);
  screen.launcher.open(stem);
  Clip* played = screen.launcher.movie();
  ASSERT_NE(played, nullptr);
  screen.stage.perform([&] { played->jump_and_play(frame); });
  for (int tick = 0; tick < ticks; ++tick) screen.stage.tick();

  const Folder folder(TOLVA_APP_DIR);
  Canvas small(folder, 640, 360);  // A tile of the contact sheet.
  Course course(folder, small);
  Sitting sitting(course.subject(stem), {});
  sitting.stage().perform([&] { sitting.movie().jump_and_play(frame); });
  for (int tick = 0; tick < ticks; ++tick) sitting.tick();

  ASSERT_EQ(played->frame(), sitting.movie().frame());
  EXPECT_EQ(boxes_of(sitting.movie()), boxes_of(*played));
}

INSTANTIATE_TEST_SUITE_P(Slides, SheetAndScreen,
                         ::testing::Values(Slide{"u_36_less_4_6_se_c", 79},
                                           Slide{"u_35_less_1_3_se_b", 49},
                                           Slide{"u_32_less_4_6_se_c", 61}),
                         [](const auto& slide) { return slide.param.stem; });

}  // namespace
}  // namespace tolva::playthrough
