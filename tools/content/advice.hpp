// What a teacher is told when a file of the course cannot be read at all: the line of the slip,
// and how to mend it, in place of what the YAML reader says.
#pragma once

#include <string>
#include <string_view>

namespace tolva::content {

struct Advice {
  int line;
  std::string words;
};

/// What the keys of a file are: such as `heading` in a movie, or the names of recordings.
enum class Keys { fields, names };

/// `complaint` is what the YAML reader said of `yaml`, at `line`.
Advice advise(std::string_view yaml, int line, const std::string& complaint,
              Keys keys = Keys::fields);

}  // namespace tolva::content
