// A YAML file as a plain tree in which every value knows its line. Read it through a Node.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolva {

struct Problem : std::runtime_error {
  Problem(int at_line, const std::string& what) : std::runtime_error(what), line(at_line) {}
  int line;
};

/// Text that the parser itself refuses: no YAML at all, because of a slip at `line`.
struct Unparsable : Problem {
  using Problem::Problem;
};

struct NodeData {
  enum class Type { text, list, map };
  Type type = Type::text;
  int line = 1;
  std::string text;
  std::string key;
  std::vector<NodeData> children;
  mutable bool asked_for = false;
  /// Of a map, the keys that were asked for but are not there: what a misspelt key may have meant.
  mutable std::vector<std::string> absent_keys_asked;
};

/// Throws an Unparsable if the text is no YAML, and a Problem if it is too large, too deeply
/// nested, holds too long a text or gives a key twice.
NodeData parse_yaml(std::string_view yaml);

}  // namespace tolva
