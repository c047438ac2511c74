// What a teacher is told when a file of the course cannot be read at all: the line of the slip,
// and how to mend it, in place of what the YAML reader says.
#pragma once

#include <string>
#include <string_view>

#include "movie/yaml_tree.hpp"

namespace tolva::content {

struct Advice {
  int line;
  std::string words;
};

/// What the keys of a file are: such as `heading` in a movie, or the names of recordings.
enum class Keys { fields, names };

/// What to tell of a problem that reading `yaml` met: where the parser refused it, the slip and
/// how to mend it; any other problem as it is.
Advice advise(std::string_view yaml, const Problem& problem, Keys keys = Keys::fields);

}  // namespace tolva::content
