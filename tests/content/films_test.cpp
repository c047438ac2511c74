/*
 * Checks that sources under films/ become films that a canvas can draw, that they are shot again
 * only when needed, and that flawed or absent ones are reported.
 */
#include "content/fixture.hpp"
#include "platform/canvas.hpp"

namespace tolva::content {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Fills its whole view box, so the middle of the film has exactly this colour to show.
std::string square(const std::string& colour) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><path d="M0 0h8v8H0z" fill=")" +
         colour + R"("/></svg>)";
}

TEST_F(SmallCourse, ShootsAFilmAgainOnlyWhenItsPicturesChange) {
  source("films/short.yaml",
         "{kind: clip, size: [640, 360], length: 12, show: {picture: square, from: 2}}");
  const auto expect_middle = [&](int frame, std::uint32_t rgb) {
    // A new folder and canvas each time, so nothing drawn from the former film can linger.
    const Folder folder(paths.app);
    Canvas canvas(folder, 96, 54);
    canvas.film("short", frame, stage_box);
    for (const int shift : {0, 8, 16}) {
      // The shift binds before the mask: 0xc04010 gives 0x10, 0x40 and 0xc0 in turn. Each may be
      // off by 5.
      EXPECT_NEAR(canvas.pixels().rgb(48, 27) >> shift & 0xff, rgb >> shift & 0xff, 5) << frame;
    }
  };
  for (const auto& [colour, rgb] : {std::pair{"#c04010", 0xc04010}, {"#1040c0", 0x1040c0}}) {
    source("art/square.svg", square(colour));
    ASSERT_THAT(problems(), IsEmpty());
    // Film frames count from 0 here, so 0 comes before the picture, which enters on frame 2, and
    // 11 is the last of 12.
    expect_middle(0, 0xffffff);
    expect_middle(11, rgb);
  }
  // Forgets what the two earlier builds said, so that only the third, with nothing changed, is
  // judged.
  progress.str("");
  ASSERT_THAT(problems(), IsEmpty());
  EXPECT_THAT(progress.str(), Not(HasSubstr("Filming")));
  EXPECT_FALSE(has("Content/short.yaml"));
}

TEST_F(SmallCourse, ReportsAMissingFilmAndOnceHowToMendOne) {
  source("units/shows.yaml", "kind: video\nfilm: absent\nsound: snd/absent.mp3");
  source("films/slip.yaml", "kind: clip\nsize: [640, 360]\ntitle: Colours: red");
  EXPECT_THAT(problems(), ElementsAre(EndsWith("slip.yaml:3: the title holds a colon. Put a title "
                                               "that holds a colon in quotes, like this: title: "
                                               "\"Colours: red\""),
                                      EndsWith("shows.yaml:2: there is no film \"absent\""),
                                      HasSubstr("shows.yaml:3: ")));
}

}  // namespace
}  // namespace tolva::content
