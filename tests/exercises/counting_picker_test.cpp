/*
 * Plays a board of two right and two wrong picks in all 24 orders, checking the answer to each
 * click.
 */
#include "support/movie_test.hpp"

namespace tolva::testing {
namespace {

using CountingPicker = MovieTest;

TEST_F(CountingPicker, GoesOnOnceAtTheLastRightPickWhateverWasPickedInBetween) {
  // Starts sorted, since next_permutation ends at the wrap and would skip any lower orders.
  std::string order = "abxy";
  do {
    SCOPED_TRACE(order);
    show(R"(
kind: counting picker
when_done: say snd/2.mp3
row:
  - {button: a, answer: mango, text: mango}
  - {button: x, text: pen}
  - {button: b, answer: banana, text: banana}
  - {button: y, text: ball}
)");
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::string button(1, order[i]);
      click(button);
      EXPECT_FALSE(clip(button).visible());
      EXPECT_EQ(clip(button == "a" ? "mango" : button == "b" ? "banana" : "sad").frame(), 2);
      // In "axby" the last right pick is at index 2, so only that click is heard.
      EXPECT_EQ(heard().size(), i == order.find_last_of("ab") ? 1 : 0);
      tick(3);
    }
  } while (std::ranges::next_permutation(order).found);
}

}  // namespace
}  // namespace tolva::testing
