/*
 * Answers cards with a true and with a false statement, by the wrong key and the right one. A
 * wrong key brings sad_1 and sends the card to frame 3, from where a true card runs on to its last
 * frame, 9, and a false one stays; the right key then takes it to frame 2, without sad_1.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using TrueFalseCard = MovieTest;

TEST_F(TrueFalseCard, ShowsTheCrossOnlyForTheWrongKeyAndAllowsAnotherTry) {
  struct Case {
    std::string truth, wrong_key, right_key;
    int frame_when_wrong;
  };
  for (const Case& each :
       {Case{"true", "button_2", "button_1", 9}, Case{"false", "button_1", "button_2", 3}}) {
    const Clip& card = show("{kind: true/false card, length: 9, text: A., is: " + each.truth + "}");
    click(each.wrong_key);
    tick(20);
    EXPECT_EQ(card.frame(), each.frame_when_wrong);
    EXPECT_NE(find("sad_1"), nullptr);
    click(each.right_key);
    tick(20);
    EXPECT_EQ(card.frame(), 2);
    EXPECT_EQ(find("sad_1"), nullptr);
    EXPECT_EQ(heard(), Heard{});
  }
}

TEST_F(TrueFalseCard, AnswersTheSameWrongKeyAfreshEachTime) {
  for (const auto& [truth, wrong_key] : {std::pair{"true", "button_2"}, {"false", "button_1"}}) {
    // `truth` is a plain character pointer, so the first literal has to be a std::string for + to
    // join them.
    const Clip& card = show(std::string("{kind: true/false card, length: 9, is: ") + truth + "}");
    for (int touch = 0; touch < 2; ++touch) {
      click(wrong_key);
      EXPECT_EQ(card.frame(), 3);
      EXPECT_EQ(clip("sad_1").frame(), 1);
      EXPECT_TRUE(clip("sad_1").playing());
      tick(30);
      EXPECT_FALSE(clip("sad_1").playing());
    }
  }
}

}  // namespace
}  // namespace tolva::testing
