#include "content/wording.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <stdexcept>

#include "timeline/folder.hpp"

namespace tolva::content {
namespace {

/// For numbers below a thousand. The engines read "21, 22" as "two one, two two".
std::string in_words(int number) {
  constexpr std::array small{"zero",    "one",     "two",       "three",    "four",
                             "five",    "six",     "seven",     "eight",    "nine",
                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  constexpr std::array tens{"twenty", "thirty",  "forty",  "fifty",
                            "sixty",  "seventy", "eighty", "ninety"};
  const auto and_then = [](const char* joint, int rest) {
    return rest == 0 ? "" : joint + in_words(rest);
  };
  if (number < 20) return small.at(number);
  if (number < 100) return tens.at(number / 10 - 2) + and_then(" ", number % 10);
  return in_words(number / 100) + " hundred" + and_then(" and ", number % 100);
}

std::string spoken_word(const std::string& word, const Pronunciations& pronunciations) {
  if (const auto listed = pronunciations.find(lower_case(word)); listed != pronunciations.end()) {
    return "{" + listed->second + "}";
  }
  if (word.ends_with("'s")) {
    return spoken_word(word.substr(0, word.size() - 2), pronunciations) + "'s";
  }
  if (word.starts_with('<')) return word.substr(1, 1);
  const bool is_number = word.find_first_not_of("0123456789") == std::string::npos;
  return is_number && word.size() <= 3 ? in_words(std::stoi(word)) : word;
}

std::string on_one_line(const std::string& text) {
  static const std::regex blanks(R"(\s+)");
  static const std::regex ends("^ | $");
  return std::regex_replace(std::regex_replace(text, blanks, " "), ends, "");
}

/// "{phones}", or "{phones}'s", where the phones are letters of the voice's alphabet and its
/// marks of stress and length: no blank, digit or sign of ASCII, which the engine might read
/// otherwise.
std::string phones_of(const std::string& word) {
  const std::size_t end = word.find('}');
  const std::string phones = word.substr(1, end - 1);
  const bool fit = !phones.empty() && std::ranges::all_of(phones, [](char c) {
    return static_cast<unsigned char>(c) >= 0x80 || std::isalpha(static_cast<unsigned char>(c));
  });
  if (!fit) throw std::invalid_argument("\"" + word + "\" holds no phones");
  return word;
}

}  // namespace

std::string caption_of(const std::string& text) {
  static const std::regex letter("<([A-Za-z])>");
  return on_one_line(std::regex_replace(text, letter, "$1"));
}

std::string speech_of(const std::string& text, const Pronunciations& pronunciations,
                      bool with_phones) {
  static const std::regex apostrophe("’");
  static const std::regex rest(R"(\s*(…|–|—|\.\.\.|;|:(?!\d)|_+| - ))");
  static const std::regex token(
      R"((<[A-Za-z]>('s)?|\d+:\d+|[A-Za-z\d]+('[A-Za-z]+)?)|([.,?!-])|(\{[^{}]*\}('s)?)|[^])");
  const std::string plain =
      std::regex_replace(std::regex_replace(text, apostrophe, "'"), rest, ", ");

  std::string speech;
  for (std::sregex_iterator at(plain.begin(), plain.end(), token), end; at != end; ++at) {
    if ((*at)[5].matched && with_phones) {
      speech += speech.empty() || speech.ends_with(' ') ? "" : " ";
      speech += phones_of(at->str());
    } else if ((*at)[5].matched) {
      // In a line that says what it shows, braces are no phones: they go, and what they hold is
      // read as words.
      speech += ' ' + speech_of(at->str().substr(1, at->str().find('}') - 1), pronunciations) + ' ';
    } else if (with_phones && (at->str() == "{" || at->str() == "}")) {
      throw std::invalid_argument("a brace that is never closed, or never opened");
    } else if ((*at)[1].matched) {
      if (speech.ends_with('}') || at->str().starts_with('<')) speech += ' ';
      speech += spoken_word(at->str(), pronunciations);
    } else if ((*at)[4].matched) {
      // A mark belongs to the word before it, and only the first of several counts.
      speech.erase(speech.find_last_not_of(' ') + 1);
      if (speech.empty() || std::string_view(".,?!").find(speech.back()) != std::string::npos) {
        continue;
      }
      speech += at->str() == "-" ? " " : at->str();
    } else {
      speech += ' ';
    }
  }
  return on_one_line(speech);
}

}  // namespace tolva::content
