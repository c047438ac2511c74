#include "player/section.hpp"

#include <set>
#include <utility>

#include "movie/statements.hpp"
#include "player/header.hpp"
#include "player/tabs.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/text.hpp"
#include "timeline/view.hpp"

#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

/// Slide 1 leads on by a tab alone; slides 2 and 3 are the first part, and slide 4 the second.
const std::string two_parts = R"(
  - {frames: [8, 18], controls: none}
  - {frames: [19, 30], tab: number, controls: [next]}
  - {frames: [31, 40], controls: [previous]}
  - {frames: [41, 50], tab: additional}
)";

class Section : public MovieTest {
 protected:
  Clip& open(const std::string& switches = "") {
    return show(switches + R"(
kind: section
title: A section
picture: cat
goal: [One, Two]
skills: Skills
teacher: [One, Two]
slides:
  - {frames: [8, 18], cue: snd/one.mp3, text: One}
  - {frames: [19, 30], controls: [replay, previous], silence: [24], cue: {frame: 25, play: snd/two.mp3}}
  - {frames: [31, 40], tab: additional, controls: [previous, next], silence: none}
)");
  }

  /// A plain section of these slides.
  Clip& show_slides(const std::string& switches, const std::string& slides) {
    return show(switches +
                "\nkind: section\ntitle: A\npicture: cat\ngoal: A\nskills: A\nteacher: A\n" +
                "slides:" + slides);
  }

  std::string controls() {
    return std::string(clip("reloadBtn").visible() ? "r" : "") +
           (clip("pre_btn").visible() ? "p" : "") + (clip("nxt_btn").visible() ? "n" : "");
  }
  bool selected(const char* tab) { return clip(tab).position().y == 8; }
  /// The words of the signpost in sight, if one is.
  std::string signpost(Clip& section) {
    for (const Clip* clip : family_of(section)) {
      bool seen = true;
      for (const Clip* above = clip; above != nullptr; above = above->holder()) {
        seen = seen && above->visible();
      }
      if (seen && clip->symbol().figure && clip->symbol().figure->text.starts_with("Touch")) {
        return clip->symbol().figure->text;
      }
    }
    return "";
  }

  /// A section, the touches that walk it, and what its header should say where they lead.
  struct Walk {
    std::string switches, slides;
    std::vector<std::string> touches;
    int frame;         ///< Where the touches lead.
    std::string sign;  ///< What the header says there.
  };
  void expect_sign(const Walk& walk) {
    SCOPED_TRACE(walk.slides);
    Clip& section = show_slides(walk.switches, walk.slides);
    for (const std::string& touch : walk.touches) {
      click(touch);
      tick(60);
    }
    EXPECT_EQ(section.frame(), walk.frame);
    EXPECT_EQ(signpost(section), walk.sign);
  }

  /// Whether anything of the clip of that name is painted.
  bool seen(std::string_view name) {
    view_.update(stage);
    const std::vector<Clip*> family = family_of(clip(name));
    return std::ranges::any_of(view_.sights(), [&](const View::Sight& sight) {
      return std::ranges::count(family, sight.clip) > 0;
    });
  }

 private:
  View view_;
};

TEST_F(Section, PlaysSlideBySlide) {
  Clip& section = open("replay: s1");
  tick(5);
  EXPECT_EQ(section.frame(), 1);
  EXPECT_EQ(controls(), "");
  EXPECT_EQ(heard(), Heard{"silence"});

  click("start");
  EXPECT_EQ(section.frame(), 8);
  EXPECT_FALSE(clip("start").visible());
  tick(50);
  EXPECT_EQ(section.frame(), 18);
  EXPECT_EQ(controls(), "n");
  EXPECT_EQ(heard(), (Heard{"silence", "snd/one.mp3"}));

  click("nxt_btn");
  tick(4);
  EXPECT_EQ(section.recall<SlideIndex>()->slide_jamping, 2);
  EXPECT_EQ(controls(), "rp");
  EXPECT_EQ(heard(), Heard{});
  tick(2);
  EXPECT_EQ(heard(), (Heard{"silence", "snd/two.mp3"}));

  click("reloadBtn");
  EXPECT_EQ(section.frame(), 8);
}

TEST_F(Section, NextOnTheLastSlideMovesNothing) {
  Clip& section = open();
  click("start");
  click("button_2");
  tick(20);
  click("nxt_btn");
  EXPECT_EQ(section.frame(), 40);
  click("pre_btn");
  EXPECT_EQ(section.frame(), 19);
}

TEST_F(Section, PointsToTheSecondTabOnlyWhereTheLessonGoesOnThere) {
  Clip& section = open();
  const auto points_after = [&](const char* button) {
    click(button);
    tick(100);
    return std::ranges::any_of(family_of(section), [](const Clip* each) {
      return each->symbol().figure && each->symbol().figure->text == "Touch More to go on";
    });
  };
  EXPECT_FALSE(points_after("start"));
  EXPECT_TRUE(points_after("nxt_btn"));
  EXPECT_FALSE(points_after("button_2"));
}

TEST_F(Section, PointsToATabThatCanBeTouchedAndSaysAgainIfItLooksChosen) {
  struct Case {
    std::string switches;
    std::vector<std::string> touches;
    std::string sign;  ///< What the header says, if anything.
  };
  const std::string lesson = "Touch Lesson to go on";
  const std::string more = "Touch More to go on";
  for (const Case& each : {
           Case{"slide_1_tab: unselected", {"start"}, lesson},
           Case{"", {"start"}, "Touch Lesson again to go on"},  // Slide 1 has chosen Lesson.
           // Slide 1 unselects Lesson, and then the start button chooses it.
           Case{"slide_1_tab: unselected\nstart_selects_tab: yes",
                {"start"},
                "Touch Lesson again to go on"},
           Case{"slide_1_tab: unselected\nsecond_tab: unwired",
                {"start", "button_1", "nxt_btn"},
                ""},
           Case{"slide_1_tab: unselected", {"start", "button_1", "nxt_btn"}, more},
           Case{"slide_1_tab: unselected",
                {"start", "button_2", "pre_btn"},
                "Touch More again to go on"},
       }) {
    SCOPED_TRACE(each.switches + " " + each.touches.back());
    Clip& section = show_slides(each.switches, two_parts);
    for (const std::string& touch : each.touches) {
      click(touch);
      tick(60);
    }
    std::string shown;
    for (const Clip* clip : family_of(section)) {
      for (const Clip* above = clip; above != nullptr && above->visible();
           above = above->holder()) {
        if (above == &section && clip->symbol().figure &&
            clip->symbol().figure->text.starts_with("Touch")) {
          shown = clip->symbol().figure->text;
        }
      }
    }
    EXPECT_EQ(shown, each.sign);
  }
}

TEST_F(Section, TabsWorkFromTheFrameThatWiresThem) {
  struct Case {
    const char* switches;
    bool on_start_screen, on_slide_1, a_frame_later;
  };
  for (const Case& each :
       {Case{"", false, true, true}, Case{"tabs_wired: on the start screen", true, true, true},
        Case{"tabs_wired: after slide 1", false, false, true},
        Case{"second_tab: unwired", false, false, false}}) {
    SCOPED_TRACE(each.switches);
    const auto works_after = [&](bool start, int ticks) {
      const Clip& section = open(each.switches);
      if (start) click("start");
      tick(ticks);
      click("button_2");
      return section.frame() == 31 && selected("button_2") && !selected("button_1");
    };
    EXPECT_EQ(works_after(false, 0), each.on_start_screen);
    EXPECT_EQ(works_after(true, 0), each.on_slide_1);
    EXPECT_EQ(works_after(true, 1), each.a_frame_later);
  }
}

// More leads to the last slide of its part, and the back arrow walks the part from there: the way
// on from slide 4 is the arrow, and a signpost there would send the class back where it began. The
// walk ends on slide 3, which has no back arrow and whose next arrow leads to slide 4 once more:
// that does not make slide 4 a dead end to be signposted, and as no part follows, slide 3 ends the
// section.
TEST_F(Section, APartWalkedBackwardsIsSignpostedWhereTheWalkEnds) {
  Clip& section = show_slides("slide_1_tab: unselected", R"(
  - {frames: [8, 17], controls: [next]}
  - {frames: [18, 27], controls: [previous]}
  - {frames: [28, 37], controls: [next]}
  - {frames: [38, 47], controls: [previous]}
  - {frames: [48, 57], tab: additional, controls: [previous]}
)");
  click("start");
  click("nxt_btn");
  tick(60);
  EXPECT_EQ(signpost(section), "Touch More to go on");  // Slide 2 ends the first part.
  click("button_2");
  for (const auto& [frame, sign] : {std::pair{47, ""}, std::pair{37, "Touch Menu to go on"}}) {
    click("pre_btn");
    tick(60);
    EXPECT_EQ(section.frame(), frame);
    EXPECT_EQ(signpost(section), sign);
  }
  click("nxt_btn");
  tick(60);
  EXPECT_EQ(section.frame(), 47);
  EXPECT_EQ(signpost(section), "");
}

// Where no part follows, the section ends on its last slide, from which the class goes back to
// the menu, and the slide says so; unless its part is walked backwards from there. A slide before
// it with no arrow on has a game or a tab that leads on.
TEST_F(Section, TheSlideThatEndsTheSectionPointsToMenu) {
  for (const Walk& each : {
           Walk{"second_tab: unwired",
                R"(
  - {frames: [8, 17], controls: [next], heading: Slide 1}
  - {frames: [18, 27], controls: [previous], heading: Slide 2}
)",
                {"start", "nxt_btn"},
                27,
                "Touch Menu to go on"},
           Walk{"",
                R"(
  - {frames: [8, 17], controls: [next], heading: Slide 3}
  - {frames: [18, 27], controls: [previous], heading: Slide 4}
  - {frames: [28, 37], tab: additional, controls: none, heading: Slide 5}
)",
                {"start", "button_2"},
                37,
                "Touch Menu to go on"},
           Walk{"",
                R"(
  - {frames: [8, 17], controls: [next], heading: Slide 6}
  - {frames: [18, 27], controls: [previous], heading: Slide 7}
  - {frames: [28, 37], controls: [next], heading: Slide 8}
  - {frames: [38, 47], tab: additional, controls: [previous], heading: Slide 9}
)",
                {"start", "button_2"},
                47,
                ""},
           // A game leads on from slide 2 to the last: Menu would leave it.
           Walk{"second_tab: unwired",
                R"(
  - {frames: [8, 17], controls: [next], heading: One}
  - {frames: [18, 27], controls: none, heading: Two}
  - {frames: [28, 37], controls: [previous], heading: Three}
)",
                {"start", "nxt_btn"},
                27,
                ""},
           // The last slide shows next, but no slide follows it.
           Walk{"second_tab: unwired",
                R"(
  - {frames: [8, 17], controls: [next], heading: Slide 13}
  - {frames: [18, 27], controls: [previous, next], heading: Slide 14}
)",
                {"start", "nxt_btn"},
                27,
                "Touch Menu to go on"},
           // The back arrow of More's one slide leads to the end of the lesson, seen before.
           Walk{"",
                R"(
  - {frames: [8, 17], controls: [next], heading: Slide 10}
  - {frames: [18, 27], controls: [previous], heading: Slide 11}
  - {frames: [28, 37], tab: additional, controls: [previous], heading: Slide 12}
)",
                {"start", "button_2"},
                37,
                "Touch Menu to go on"},
       }) {
    expect_sign(each);
  }
}

// A slide with no arrows that the class comes to with the back arrow can go on only by a tab. Where
// that tab opens a part that goes on forwards, the slide says so; where it opens the part that the
// class has just walked back through, the slide ends the walk, and a signpost to it would lead
// back: if no part follows, it ends the section.
TEST_F(Section, ASlideWithNoArrowsComeToBackwardsPointsToATabThatLeadsOn) {
  for (const Walk& each : {
           // Lesson leads past slide 2 to slide 3, from which the back arrow comes to slide 2.
           Walk{"second_tab: unwired",
                R"(
  - {frames: [8, 17], controls: none}
  - {frames: [18, 27], controls: none}
  - {frames: [28, 37], tab: number}
  - {frames: [38, 47], controls: [previous]}
)",
                {"start", "button_1", "pre_btn"},
                27,
                "Touch Lesson again to go on"},
           // More opens slide 4, and the back arrow walks from there to the game of slide 3,
           // where the section ends: no tab leads on, and More would lead back.
           Walk{"",
                R"(
  - {frames: [8, 17], controls: [next]}
  - {frames: [18, 27], controls: [previous]}
  - {frames: [28, 37], controls: none}
  - {frames: [38, 47], tab: additional, controls: [previous]}
)",
                {"start", "nxt_btn", "button_2", "pre_btn"},
                37,
                "Touch Menu to go on"},
           // Lesson opens slide 4, whose back arrow comes to the game of slide 3; More opens
           // slide 5, which the class has not seen.
           Walk{"",
                R"(
  - {frames: [8, 17], controls: [next]}
  - {frames: [18, 27], controls: [previous]}
  - {frames: [28, 37], controls: none}
  - {frames: [38, 47], tab: number, controls: [previous]}
  - {frames: [48, 57], tab: additional, controls: [previous]}
)",
                {"start", "nxt_btn", "button_1", "pre_btn"},
                37,
                "Touch More to go on"},
       }) {
    expect_sign(each);
  }
}

TEST_F(Section, ASectionOfOnePartHasNoSecondTab) {
  Clip& section = open("second_tab: none");
  click("start");
  for (const Clip* clip : family_of(section)) {
    EXPECT_NE(clip->position().x, 395.2) << "something stands where the second tab would";
  }
  click("nxt_btn");
  click("button_1");
  tick(20);
  EXPECT_TRUE(selected("button_1"));
  EXPECT_EQ(section.frame(), 18);
}

TEST_F(Section, TheStartButtonSelectsTheTabAfterSlideOneHasUnselectedIt) {
  open("first_tab: activity\nslide_1_tab: unselected\nstart_selects_tab: yes");
  click("start");
  EXPECT_TRUE(selected("button_1"));
  click("nxt_btn");
  click("pre_btn");
  EXPECT_FALSE(selected("button_1"));
}

TEST_F(Section, AStretchLeavesTheSlideIndexAndTheControlsAsTheyWere) {
  Clip& section =
      open("stretches: [{frames: [41, 50], labels: {won: 41}, show: {name: prize, text: Cup}}]");
  click("start");
  stage.perform([&] { section.jump_and_play("won"); });
  tick(20);
  EXPECT_EQ(section.frame(), 50);
  EXPECT_NE(find("prize"), nullptr);
  click("nxt_btn");
  EXPECT_EQ(section.frame(), 19);
}

TEST_F(Section, AnOpenNoteLeavesTheHeadingAndOnTheStartScreenTheTitleReadable) {
  open();
  const auto note_top = [&] {
    double top = 540;
    for (const auto& child : clip("mm_6").children()) {
      if (child->box().y >= theme::header.bottom()) top = std::min(top, child->box().y);
    }
    return top;
  };
  // The title and goal stand right of x 440 on the start screen, however long the note is.
  const auto note_left = [&] {
    double left = 960;
    for (const auto& child : clip("mm_6").children()) {
      if (child->box().y >= theme::header.bottom()) left = std::min(left, child->box().x);
    }
    return left;
  };
  click("mm_6");
  EXPECT_LT(note_top(), theme::heading.y);
  EXPECT_LT(note_left() + 304, 440);
  click("start");
  EXPECT_GT(note_top(), theme::heading.bottom());
  EXPECT_GT(note_left(), 440);
  tick(20);
  click("nxt_btn");
  click("reloadBtn");
  EXPECT_EQ(clip("mm_6").frame(), 2);
  EXPECT_LT(note_top(), theme::heading.y);
}

TEST_F(Section, KeysThatNothingWiresStandOnTheirSlideAsNothing) {
  show_slides("", R"(
  - {frames: [8, 18], idle: [l_i, l_j], text: One}
  - {frames: [19, 30], tab: additional, text: Two}
)");
  click("start");
  tick(12);
  for (const char* name : {"l_i", "l_j"}) {
    ASSERT_NE(find(name), nullptr) << name;
    EXPECT_TRUE(find(name)->wires().empty());
    EXPECT_EQ(find(name)->box().width, 0);
  }
  click("nxt_btn");
  EXPECT_EQ(find("l_i"), nullptr);
}

/// Slides whose first holds a reveal board with these cells in a row; its key hides `kept`.
std::string slides_with_board(const std::string& cells) {
  return R"(
  - frames: [8, 18]
    show:
      kind: reveal board
      hides: parent.kept
      row:
)" + cells +
         R"(
  - {frames: [19, 30], tab: additional, text: Two}
)";
}

// A hand that nothing on its slide can hide taps and then goes, rather than point at one picture
// while the class works on the others; a hand that a touch hides stays until it is touched.
TEST_F(Section, AHandThatNothingHidesGoesAfterItsTaps) {
  show_slides("", slides_with_board(R"(
        - {picture: cat, pointed_at_by: parent.goes}
        - {button: btn_1, answer: ans_1, shows: 2, pointed_at_by: parent.kept})"));
  click("start");
  tick(4);
  EXPECT_TRUE(seen("goes"));
  EXPECT_TRUE(seen("kept"));
  tick(120);
  EXPECT_TRUE(clip("goes").visible());
  EXPECT_FALSE(seen("goes"));
  EXPECT_TRUE(seen("kept"));
  click("btn_1");
  EXPECT_FALSE(clip("kept").visible());
}

// A hand told to wait comes only once the class has had its time to try, as long as two and a
// half minutes to correct sentences in the exercise book.
TEST_F(Section, AHandThatWaitsComesLater) {
  for (const int waits : {96, 3600}) {
    SCOPED_TRACE(waits);
    show_slides(
        "", slides_with_board("\n        - {button: btn_1, answer: ans_1, shows: 2, pointed_at_by: "
                              "parent.kept, hint_waits: " +
                              std::to_string(waits) + "}"));
    click("start");
    tick(waits - 36);
    EXPECT_FALSE(seen("kept"));
    tick(60);
    EXPECT_TRUE(seen("kept"));
  }
}

// So does a hand that a kind hides by itself, by a name that the file does not give: the demo
// button's usual hint, and that of a kind made here, which stands after the thing pointed at.
TEST_F(Section, AHandThatAKindHidesByItselfStaysUntilTheKindIsTouched) {
  kinds.emplace("tip key", [](const Node&, const Context& context) {
    Symbol holder;
    holder.on(1, act::on_click("tip_key", "tip", context.hides_hint("parent.tip")));
    return scene::clip(holder, {}, scene::button("tip_key", scene::key(scene::text("Go"))));
  });
  struct Case {
    const char* kind;
    const char* key;
    const char* hint;
  };
  for (const Case& hider :
       {Case{"{kind: tip key}", "tip_key", "tip"},
        Case{"{kind: demo button, stop: 9, writing: a}", "button_2", "ind_1"}}) {
    SCOPED_TRACE(hider.kind);
    show_slides("", std::string(R"(
  - frames: [8, 18]
    row: [{picture: cat, pointed_at_by: )") +
                        hider.hint + "}, " + hider.kind + R"(]
  - {frames: [19, 30], tab: additional, text: Two}
)");
    click("start");
    tick(124);
    EXPECT_TRUE(seen(hider.hint));
    click(hider.key);
    EXPECT_FALSE(clip(hider.hint).visible());
  }
}

TEST_F(Section, PanelsOfOneFamilyCloseEachOther) {
  open("panels: [fu1, fu2, sk, mm_6]");
  click("sk");
  click("fu1");
  click("fu2");
  EXPECT_EQ(clip("sk").frame(), 2);
  EXPECT_EQ(clip("fu1").frame(), 1);
  EXPECT_EQ(clip("fu2").frame(), 2);
  click("btn_6");
  EXPECT_EQ(clip("fu2").frame(), 1);
}

TEST_F(Section, TheFacesOfOneBarShareOneSizeOfType) {
  const auto sizes_of_faces = [this](const std::string& panels) {
    Clip& section = open("panels: " + panels);
    std::set<double> sizes;
    for (const Clip* clip : family_of(section)) {
      const auto& figure = clip->symbol().figure;
      if (!figure) continue;
      for (const char* face : {"Goal", "Skill", "Teacher", "Tip"}) {
        if (figure->text.starts_with(face)) sizes.insert(figure->type_size);
      }
    }
    return sizes;
  };
  // A family alone in the bar is set as large as those with rivals, and no larger.
  for (const char* panels :
       {"[fu1, fu2, mm_6, mm_7, sk]", "[fu1, fu2, sk, mm_6]", "[fu, sk, mm_6]"}) {
    SCOPED_TRACE(panels);
    EXPECT_EQ(sizes_of_faces(panels).size(), 1U);
  }
}

TEST_F(Section, NumbersThePanelsOfAFamilyAsOneOfSeveral) {
  open("panels: [fu1, fu2, sk, mm_6, mm_7]");
  std::vector<std::string> faces;
  for (const char* name : {"fu1", "fu2", "sk", "mm_6", "mm_7"}) {
    for (const Clip* clip : family_of(clip(name))) {
      if (clip->symbol().figure) faces.push_back(clip->symbol().figure->text);
    }
  }
  EXPECT_THAT(faces, ::testing::IsSupersetOf({"Goal 1", "Goal 2", "Skills", "Tip 1", "Tip 2"}));
  EXPECT_THAT(faces, ::testing::Not(::testing::Contains("Teacher 1")));
  // Each opens on a note titled as its key reads.
  for (const auto& [panel, title] : {std::pair{"fu2", "Goal 2"}, {"mm_7", "Tip 2"}}) {
    click(panel);
    std::vector<std::string> texts;
    for (const Clip* clip : family_of(clip(panel))) {
      if (clip->symbol().figure) texts.push_back(clip->symbol().figure->text);
    }
    EXPECT_EQ(std::ranges::count(texts, std::string(title)), 2) << "on the key and its note";
  }
}

// The arrow beside the words points left, at More: for Lesson, which stands beyond More, there is
// none.
TEST_F(Section, TheSignpostsArrowPointsOnlyAtTheTabBesideIt) {
  struct Case {
    std::string switches;
    std::vector<std::string> touches;
    std::string sign;
    int arrows;
  };
  for (const Case& each : {
           Case{"", {"start"}, "Touch Lesson again to go on", 0},
           Case{"slide_1_tab: unselected",
                {"start", "button_1", "nxt_btn"},
                "Touch More to go on",
                1},
       }) {
    SCOPED_TRACE(each.sign);
    Clip& section = show_slides(each.switches, two_parts);
    for (const std::string& touch : each.touches) {
      click(touch);
      tick(60);
    }
    ASSERT_EQ(signpost(section), each.sign);
    Clip* post = nullptr;
    for (Clip* clip : family_of(section)) {
      if (clip->symbol().figure && clip->symbol().figure->text == each.sign) post = clip;
    }
    while (post != nullptr && post->holder() != &section) post = post->holder();
    ASSERT_NE(post, nullptr);
    // An arrow is drawn small and square, with no words.
    const auto arrows = std::ranges::count_if(family_of(*post), [](const Clip* clip) {
      const auto& figure = clip->symbol().figure;
      return figure && figure->text.empty() && figure->picture.empty() && figure->box.width < 30 &&
             figure->box.width == figure->box.height;
    });
    EXPECT_EQ(arrows, each.arrows);
  }
}

TEST_F(Section, TheSignpostKeepsClearOfThePanels) {
  // The longest signpost beside the fullest bar of panels.
  show(R"(
panels: [fu1, fu2, mm_6, mm_7, sk]
kind: section
title: A
picture: cat
goal: [One, Two]
skills: A
teacher: [One, Two]
slides:
  - {frames: [8, 18], controls: none}
  - {frames: [19, 30], tab: number, controls: [next]}
  - {frames: [31, 40], controls: [previous]}
  - {frames: [41, 50], tab: additional}
)");
  click("start");
  tick(100);
  View view;
  view.update(stage);
  const std::vector<Clip*> first_panel = family_of(clip("fu1"));
  double post_right = 0;
  double panels_left = 1e9;
  for (const View::Sight& sight : view.sights()) {
    const auto& figure = sight.clip->symbol().figure;
    if (figure && figure->text == "Touch Lesson again to go on") {
      post_right = std::max(post_right, sight.box.x + sight.box.width);
    }
    if (std::ranges::count(first_panel, sight.clip) > 0) {
      panels_left = std::min(panels_left, sight.box.x);
    }
  }
  ASSERT_GT(post_right, 0) << "no signpost in sight";
  EXPECT_LE(post_right + 6, panels_left);
}

TEST_F(Section, ALongTitleKeepsClearOfTheRingRoundTheFirstTab) {
  // A long title is set smaller, to end well before the tab and the ring that glows round it.
  show(R"(
kind: section
title: Full stop, question mark, comma
picture: cat
goal: A
skills: A
teacher: A
slides:
  - {frames: [8, 18], controls: none}
  - {frames: [19, 30], tab: number, controls: [next]}
  - {frames: [31, 40], tab: additional}
)");
  click("start");
  tick(100);
  View view;
  view.update(stage);
  double title_right = 0;
  for (const View::Sight& sight : view.sights()) {
    const auto& figure = sight.clip->symbol().figure;
    if (figure && figure->text == "Full stop, question mark, comma" &&
        sight.box.y < theme::header.bottom()) {
      title_right = std::max(title_right, sight.box.right());
    }
  }
  ASSERT_GT(title_right, 0) << "no title in the header";
  const double ring_left = clip(first_tab_key).box().x - 4;  // The ring glows round the tab.
  EXPECT_LE(title_right + 3, ring_left);
}

TEST_F(Section, PanelsOfAKindOfTheirOwnStandInTheBarAndCloseLikeTheOthers) {
  Clip& section = open(R"(panels:
  - {name: fu1, kind: exclusive toggle panel, class: one_22, closes: [fu2], face: Goal 1, note: A}
  - {name: fu2, kind: exclusive toggle panel, class: two_26, closes: [fu1], face: Goal 2, note: B}
  - sk
  - mm_6
)");
  click("fu1");
  click("sk");
  click("fu2");
  EXPECT_EQ(clip("one_22").frame(), 1);
  EXPECT_EQ(clip("two_26").frame(), 2);
  EXPECT_EQ(clip("sk").frame(), 2);
  // As Esc does: every open panel closes, whatever its kind, and then there is none.
  EXPECT_TRUE(close_panels(section));
  EXPECT_EQ(clip("fu2").frame(), 1);
  EXPECT_EQ(clip("sk").frame(), 1);
  EXPECT_FALSE(close_panels(section));
}

}  // namespace
}  // namespace tolva::testing
