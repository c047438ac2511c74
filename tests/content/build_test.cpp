/*
 * Runs the whole build on a small course, and checks both the problems it reports and the files it
 * lays out. A test writes its sources first, then calls `problems()`, which does the building, and
 * only then looks at the output. Some tests change a source and build again into the same folder,
 * to see that the output follows.
 */
#include "content/fixture.hpp"

namespace tolva::content {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST_F(SmallCourse, EmbedsAndRecoloursPictures) {
  // This picture has the name of one in the picture set, and embeds that one. The pair below then
  // gets the course's own dot, as the new fill shows.
  source("art/dot.svg", R"(<svg viewBox="0 0 8 8">
    <use href="picture:dot" x="1" width="4" height="4" data-recolour="#FFF:#123456"/></svg>)");
  source("art/more/pair.svg", R"svg(<svg viewBox="0 0 9 9">
    <use href="picture:dot" width="4" height="4" transform="scale(2)"/></svg>)svg");
  ASSERT_THAT(problems(), IsEmpty());
  // The id gains a prefix at each embedding: `a`, `use1-a`, `use1-use1-a`. The colour #FFF matches
  // #fff in spite of its case, but not the beginning of #fff000.
  EXPECT_THAT(output("pictures/pair.svg"),
              AllOf(HasSubstr(R"(id="use1-use1-a" r="9" fill="#123456" stroke="#fff000")"),
                    HasSubstr("<g transform=\"scale(2)\"><svg"), Not(HasSubstr("picture:"))));
}

TEST_F(SmallCourse, ReportsPicturesThatCannotBeEmbedded) {
  // No picture in the set is called "bad", so here the name can only mean this file itself.
  source("art/bad.svg", R"(<svg viewBox="0 0 8 8">
    <use href="picture:unicorn" width="4" height="4"/>
    <use href="picture:bad" width="4" height="4"/>
    <use href="picture:dot" width="4" height="4" data-recolour="#000:#111"/></svg>)");
  EXPECT_THAT(
      problems(),
      ElementsAre(EndsWith("bad.svg:2: cannot embed \"unicorn\": there is no such picture"),
                  EndsWith("bad.svg:3: cannot embed \"bad\": it would lie inside itself"),
                  EndsWith("bad.svg:4: cannot embed \"dot\": the picture has no colour #000")));
}

TEST_F(SmallCourse, ReportsEveryFlawedMovieAndStillLaysOutTheRest) {
  source("units/good.yaml", "kind: clip\ntitle: Good\nshow: {picture: box}");
  source("units/broken.yaml", "title: Broken\nkind: nonsense");
  source("units/flawed.yaml", R"(kind: clip
colur: red
show:
  row:
    - {picture: unicorn}
    - {kind: loader, loads: Content/absent, size: [9, 9]}
    - {kind: loader, loads: Content/GOOD, size: [9, 9]}
cue: {frame: 2, play: snd/absent.mp3})");
  EXPECT_THAT(problems(),
              ElementsAre(HasSubstr("broken.yaml:2: "), HasSubstr("flawed.yaml:2: "),
                          EndsWith("flawed.yaml:5: there is no picture \"unicorn\""),
                          EndsWith("flawed.yaml:6: there is no movie \"Content/absent\""),
                          EndsWith("flawed.yaml:8: there is no recording \"snd/absent.mp3\"")));
  EXPECT_THAT(output("titles.tsv"), HasSubstr("good\tGood\n"));
  // The box is there for good.yaml, and the dot for the menu that the fixture writes.
  EXPECT_TRUE(has("Content/good.yaml") && has("pictures/box.svg") && has("pictures/dot.svg"));

  // A later build must clear away what has lost its source: the movie, and the box that only it
  // showed.
  fs::remove_all(paths.course / "units");
  EXPECT_THAT(problems(), IsEmpty());
  EXPECT_FALSE(has("Content/good.yaml") || has("pictures/box.svg"));
}

TEST_F(SmallCourse, LeavesOutAMovieWithASlipAndSaysHowToMendIt) {
  source("units/good.yaml", "kind: clip\ntitle: Good\nshow: {picture: box}");
  source("units/colon.yaml", "kind: clip\ntitle: Colours: red\nshow: {picture: box}");
  source("units/key.yaml", "kind: clip\ntitle: Key\nshwo: {picture: box}");
  source("units/kind.yaml", "kind: clpi\ntitle: Kind");
  source("units/twice.yaml", "kind: clip\ntitle: Twice\ntitle: Again");
  // Each file has one slip, and the reports come in the order of the file names.
  EXPECT_THAT(
      problems(),
      ElementsAre(EndsWith("colon.yaml:2: the title holds a colon. Put a title that holds a "
                           "colon in quotes, like this: title: \"Colours: red\""),
                  EndsWith("key.yaml:3: unknown key \"shwo\": did you mean show?"),
                  EndsWith("kind.yaml:1: kind: unknown kind \"clpi\": did you mean clip?"),
                  EndsWith("twice.yaml:3: \"title\" is given twice")));
  EXPECT_TRUE(has("Content/good.yaml"));
  EXPECT_FALSE(has("Content/colon.yaml") || has("Content/key.yaml") || has("Content/kind.yaml"));

  // Mending one file leaves three problems, since slips in files that have not changed are
  // reported again.
  source("units/key.yaml", "kind: clip\ntitle: Key\nshow: {picture: box}");
  EXPECT_THAT(problems(), testing::SizeIs(3));
  EXPECT_TRUE(has("Content/key.yaml"));
}

TEST_F(SmallCourse, SaysWhichSourceMakesAFileThatThePlayerWouldRefuseForItsSize) {
  // A hundred bytes a line, so that the 128th and the 256th kilobyte begin on lines 1313 and 2623.
  std::string lines;
  // The lines come to 300000 bytes, or 293 KB, which is over both limits. In YAML the # makes each
  // a comment.
  for (int line = 0; line < 3000; ++line) lines += std::string(99, '#') + '\n';
  source("units/huge.yaml", "kind: clip\ntitle: Huge\n" + lines);
  source("art/dot.svg", "<svg viewBox=\"0 0 8 8\">\n" + lines + "</svg>");
  EXPECT_THAT(problems(),
              ElementsAre(EndsWith("dot.svg:2623: makes pictures/dot.svg of 293 KB, and the "
                                   "player refuses a .svg file larger than 256 KB"),
                          EndsWith("huge.yaml:1313: makes Content/huge.yaml of 293 KB, and the "
                                   "player refuses a .yaml file larger than 128 KB")));
}

}  // namespace
}  // namespace tolva::content
