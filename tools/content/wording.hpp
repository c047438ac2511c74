// The two forms of a line of a script: the one that is shown, and the one that is said.
#pragma once

#include <map>
#include <string>

namespace tolva::content {

/// From a word in lower case, or a letter such as "<a>", to its phones: "t uh1 l iy0".
using Pronunciations = std::map<std::string, std::string>;

/// On one line, and without the brackets that mark letters.
std::string caption_of(const std::string& text);

/// With numbers spelt out and the listed words as "{phones}". All else in it is ASCII letters,
/// digits, blanks and .,?!:' so nothing that an author writes can be taken for a command. With
/// `with_phones`, as for what a line says in place of what it shows, the text may give a word's
/// phones itself ("A {kɹˈəʊ} caws."), for that line alone; it throws std::invalid_argument if
/// braces hold anything else.
std::string speech_of(const std::string& text, const Pronunciations& pronunciations,
                      bool with_phones = false);

}  // namespace tolva::content
