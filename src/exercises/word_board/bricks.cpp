/*
 * Turns a board's node into one flat list in which each letter is followed by its words. Button
 * names already spoken for and the pictures are gathered first; then a single pass over the words
 * gives each its key, recording, picture and a stretch of card frames. The stretches follow one
 * another without gaps, so the order of the words decides where each card lies.
 */
#include "exercises/word_board/bricks.hpp"

#include <map>
#include <set>

namespace tolva::word_wall {
namespace {

std::string numbered(int number) {
  return "btn_" + std::to_string(number);
}

// Taken by value because the spaces are replaced in place: "ice cream" gives "snd/ice_cream.mp3".
std::string recording_of(std::string word) {
  std::ranges::replace(word, ' ', '_');
  return "snd/" + lower_case(word) + ".mp3";
}

/// The buttons that the numbering passes over.
std::set<std::string> reserved_buttons(const Node& board) {
  std::set<std::string> reserved;
  for (const int number : board["skips"].frames()) reserved.insert(numbered(number));
  for (const std::string& idle : board["idle"].texts()) reserved.insert(idle);
  for (const Node& letter : board["words"].entries()) {
    for (const Node& word : letter.items()) {
      // A set refuses a second insert, so a named button clashes with a skipped number, an idle
      // button or an earlier word's button.
      if (word.has("button") && !reserved.insert(word["button"].text()).second) {
        word["button"].fail("this button is taken");
      }
    }
  }
  return reserved;
}

/// `pictures:` gives a picture to those words that have a true one: a word, then its picture.
std::map<std::string, std::string> read_pictures(const Node& board, const Context& context) {
  std::map<std::string, std::string> pictures;
  for (const Node& entry : board["pictures"].entries()) {
    pictures[entry.key()] = context.picture(entry);
  }
  return pictures;
}

// The card says the word again, large, for as long as its recording lasts and a little more.

constexpr int least_card_frames = frames_per_second * 3 / 2;
// Multiplying before dividing matters with integers, as 3 / 4 alone would be 0.
constexpr int card_lingers = frames_per_second * 3 / 4;

int card_length(const std::string& recording, const Context& context) {
  const scene::Lines lines = context.lines_of(recording, 1);
  // Without lines the card gets its least length; speech lengthens it only once it lasts beyond
  // three quarters of a second.
  const int spoken = lines.empty() ? 0 : lines.back().frames.last;
  return std::max(least_card_frames, spoken + card_lingers);
}

}  // namespace

std::vector<Brick> read_bricks(const Node& board, const Context& context) {
  const std::set<std::string> reserved = reserved_buttons(board);
  std::map<std::string, std::string> pictures = read_pictures(board, context);
  // The counter lives in the lambda and moves on with each call: from 1, with btn_2 reserved, it
  // hands out btn_1, then btn_3.
  auto next_button = [&, number = board["first"].frame(1)]() mutable {
    while (reserved.contains(numbered(number))) ++number;
    return numbered(number++);
  };
  std::vector<Brick> bricks;
  int card_frame = 2;  // Frame 1 of the card clip shows nothing.
  for (const Node& letter : board["words"].entries()) {
    // The button stays empty, and that alone marks the brick as a letter.
    bricks.push_back({letter.key()});
    for (const Node& word : letter.items()) {
      Brick& brick = bricks.emplace_back();
      brick.text = word.or_self("word").text();
      brick.button = word.has("button") ? word["button"].text() : next_button();
      brick.recording = context.recording(word["says"].text(recording_of(brick.text)), word);
      if (const auto known = pictures.find(brick.text); known != pictures.end()) {
        brick.picture = known->second;
        // What is left in the map after the loop is the entries that matched no word; the match is
        // exact, capitals included.
        pictures.erase(known);
      }
      // Both ends belong to the card, hence the - 1: a first card of 36 frames takes 2 to 37, and
      // the next begins at 38.
      brick.card = {card_frame, card_frame + card_length(brick.recording, context) - 1};
      card_frame = brick.card.last + 1;
    }
  }
  if (bricks.empty()) board["words"].fail("expected a list of words for each letter");
  for (const auto& [word, picture] : pictures) {
    context.complain(board["pictures"][word], "there is no word \"" + word + "\" on this board");
  }
  return bricks;
}

}  // namespace tolva::word_wall
