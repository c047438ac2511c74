// Comparing what a slide says with what it shows, word for word, whatever the case, the
// punctuation and the kind of quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolva::playthrough {

using Words = std::vector<std::string>;

/// In lower case and without punctuation; "It’s" is "it's", "T-shirt" is "t shirt", "<A>" is "a".
/// A number said in words, such as "Forty-two", is "42", as it is written on a slide.
Words words_of(std::string_view text);

/// Split after each ".", "!" or "?" that ends a word.
std::vector<std::string> sentences_of(std::string_view text);

/// Whether all of `part` stands in `whole`, in its order and with nothing between.
bool stands_in(const Words& part, const Words& whole);

/// Whether the word "click" is there, in any of its forms.
bool says_click(std::string_view text);

}  // namespace tolva::playthrough
