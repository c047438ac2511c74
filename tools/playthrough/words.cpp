/*
 * Breaks text into lower-case words with numbers as figures, so that "Forty-two!" and "42" compare
 * equal. `words_of` does this in three passes: `plain` evens out the quotes, a loop cuts the
 * words, and `in_figures` joins the number words. `sentences_of` and `says_click` build on it, and
 * `stands_in` compares lists of such words.
 */
#include "playthrough/words.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <utility>

namespace tolva::playthrough {
namespace {

constexpr std::array<std::string_view, 20> units{
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 8> tens{"twenty", "thirty",  "forty",  "fifty",
                                               "sixty",  "seventy", "eighty", "ninety"};

// Works the value out from the place in the list: "forty" is at 2 among the tens, so 20 + 10 * 2 =
// 40. A word that is not there gives -1.
int value_of(std::string_view word, std::span<const std::string_view> names, int first, int step) {
  const auto found = std::ranges::find(names, word);
  return found == names.end() ? -1 : first + step * static_cast<int>(found - names.begin());
}

/// The number below a hundred that starts at `i`, such as "forty two"; `i` is left after it.
int below_hundred(const Words& words, std::size_t& i) {
  int number = value_of(words[i], tens, 20, 10);
  if (number < 0) {
    number = value_of(words[i], units, 0, 1);
  } else if (i + 1 < words.size()) {
    const int unit = value_of(words[i + 1], units, 0, 1);
    // Only one to nine join a ten, so "twenty ten" stays 20 and 10.
    if (unit > 0 && unit < 10) number += unit, ++i;
  }
  // On -1 `i` has not moved, and `in_figures` relies on that to copy the word as it stands.
  if (number >= 0) ++i;
  return number;
}

/// Turns the numbers said in words into figures: "forty two" into "42", and "three hundred and
/// sixty five" into "365".
Words in_figures(const Words& words) {
  Words out;
  for (std::size_t i = 0; i < words.size();) {
    int number = below_hundred(words, i);
    if (number < 0) {
      out.push_back(words[i++]);
      continue;
    }
    if (number > 0 && number < 10 && i < words.size() && words[i] == "hundred") {
      number *= 100;
      // In "two hundred and six" `next` skips the "and", finds 6 and makes 206. In "two hundred
      // and more" nothing is found, so `i` passes only "hundred" and the "and" is kept as a word.
      std::size_t next =
          i + 1 + static_cast<std::size_t>(i + 1 < words.size() && words[i + 1] == "and");
      const int rest = next < words.size() ? below_hundred(words, next) : -1;
      if (rest > 0)
        number += rest, i = next;
      else
        ++i;
    }
    out.push_back(std::to_string(number));
  }
  return out;
}

/// The quotes and apostrophes that are written in more than one way, as one byte each.
std::string plain(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\u2019") || rest.starts_with("\u2018")) {
      out += '\'';
      // These marks take three bytes in UTF-8: two are skipped here and the third by the loop.
      i += 2;
    } else if (rest.starts_with("\u201C") || rest.starts_with("\u201D")) {
      out += '"';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Bytes from 0x80 up belong to letters outside ASCII, so "café" stays one word. The cast is needed
// because `isalnum` must not be given a negative value.
bool is_word_byte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || (static_cast<unsigned char>(c) & 0x80);
}

}  // namespace

// An apostrophe is kept only inside a word: "don't" stays whole, while 'yes' in single quotes
// gives "yes". The last `end_word` takes in a word that runs up to the end of the text.
Words words_of(std::string_view text) {
  const std::string plain_text = plain(text);
  Words words;
  std::string word;
  const auto end_word = [&] {
    while (!word.empty() && word.back() == '\'') word.pop_back();
    if (!word.empty()) words.push_back(std::exchange(word, {}));
  };
  for (const char c : plain_text) {
    if (is_word_byte(c)) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (c == '\'' && !word.empty()) {
      word += c;
    } else {
      end_word();
    }
  }
  end_word();
  return in_figures(words);
}

// A mark ends a sentence only before a space, a new line or the end, so "3.5" is not cut. A piece
// without words runs on into the next, and later sentences keep their leading space.
std::vector<std::string> sentences_of(std::string_view text) {
  std::vector<std::string> sentences;
  std::string sentence;
  for (std::size_t i = 0; i < text.size(); ++i) {
    sentence += text[i];
    const bool ends = (text[i] == '.' || text[i] == '!' || text[i] == '?') &&
                      (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\n');
    if (ends && !words_of(sentence).empty()) sentences.push_back(std::exchange(sentence, {}));
  }
  if (!words_of(sentence).empty()) sentences.push_back(sentence);
  return sentences;
}

// The words must follow one another without a gap, and whole words are compared, so "man" is not
// found in "mango". The test for an empty `part` matters when `whole` is empty too, as the search
// then gives its end.
bool stands_in(const Words& part, const Words& whole) {
  return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end() ||
         part.empty();
}

bool says_click(std::string_view text) {
  const Words words = words_of(text);
  return std::ranges::any_of(words, [](const std::string& word) {
    return word == "click" || word == "clicks" || word == "clicked" || word == "clicking";
  });
}

}  // namespace tolva::playthrough
