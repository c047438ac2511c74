#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

class ExclusiveTogglePanel : public MovieTest {
 protected:
  /// Two groups side by side, as a section holds them in its bar; fu2 may be left out.
  void show_groups(bool with_fu2 = true) {
    const auto panel = [](std::string_view name, std::string_view closes) {
      return "  - {kind: exclusive toggle panel, name: " + std::string(name) +
             ", closes: " + std::string(closes) +
             ", closed: {button: btn_5, face: Open}, open: {button: btn_6, face: Close}}\n";
    };
    show("kind: clip\nrow:\n" + panel("fu1", "[fu2, fu3]") +
         (with_fu2 ? panel("fu2", "[fu1, fu3]") : "") + panel("fu3", "[fu1, fu2]") +
         panel("mm_6", "[mm_7]") + panel("mm_7", "[mm_6]"));
  }
  void open(std::string_view panel) { press_in(panel, "btn_5"); }
  void close(std::string_view panel) { press_in(panel, "btn_6"); }
  void press_in(std::string_view panel, std::string_view button) {
    const Clip& key = *clip(panel).find(button);
    stage.press(key.box().centre());
    stage.release(key.box().centre());
  }
  /// The frame of each panel, in the order given.
  std::vector<int> frames(std::initializer_list<std::string_view> panels) {
    std::vector<int> seen;
    for (std::string_view panel : panels) seen.push_back(clip(panel).frame());
    return seen;
  }
};

TEST_F(ExclusiveTogglePanel, OpeningOneClosesTheOthersOfItsGroupOnly) {
  show_groups();
  open("fu2");
  open("mm_6");
  EXPECT_EQ(frames({"fu1", "fu2", "fu3", "mm_6", "mm_7"}), (std::vector{1, 2, 1, 2, 1}));
  open("fu1");
  EXPECT_EQ(frames({"fu1", "fu2", "fu3", "mm_6", "mm_7"}), (std::vector{2, 1, 1, 2, 1}));
  open("fu3");
  open("mm_7");
  EXPECT_EQ(frames({"fu1", "fu2", "fu3", "mm_6", "mm_7"}), (std::vector{1, 1, 2, 1, 2}));
  tick(5);
  EXPECT_EQ(frames({"fu1", "fu2", "fu3", "mm_6", "mm_7"}), (std::vector{1, 1, 2, 1, 2}));
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(ExclusiveTogglePanel, ClosingOneOpensNothingElse) {
  show_groups();
  open("fu1");
  close("fu1");
  tick(3);
  EXPECT_EQ(frames({"fu1", "fu2", "fu3"}), (std::vector{1, 1, 1}));
  // Once more, to see that nothing was wired twice.
  open("fu1");
  EXPECT_EQ(frames({"fu1", "fu2", "fu3"}), (std::vector{2, 1, 1}));
}

TEST_F(ExclusiveTogglePanel, AMemberThatIsNotThereIsPassedOver) {
  // fu1 names fu2 and then fu3; without fu2 the rest of its list still closes.
  show_groups(false);
  open("fu3");
  open("fu1");
  EXPECT_EQ(frames({"fu1", "fu3"}), (std::vector{2, 1}));
  EXPECT_EQ(heard(), Heard{});
}

TEST_F(ExclusiveTogglePanel, APanelThatWouldCloseItselfIsRefused) {
  const Movie movie = read(R"(
kind: exclusive toggle panel
name: fu1
closes: [fu1]
closed: {button: btn_5, face: Open}
open: {button: btn_6, face: Close}
)");
  ASSERT_EQ(movie.problems.size(), 1U);
  EXPECT_THAT(movie.problems.front().what(), ::testing::HasSubstr("closes itself"));
}

}  // namespace
}  // namespace tolva::testing
