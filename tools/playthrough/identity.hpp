// Telling clips apart from one sitting to the next, and naming them for whoever reads a finding.
#pragma once

#include "timeline/clip.hpp"

namespace tolva::playthrough {

/// A hash that stands for what it was made from.
using Key = std::uint64_t;

constexpr Key mix(Key key, std::uint64_t value) {
  key = (key ^ value) * 0x9e3779b97f4a7c15 + 1;
  return key ^ (key >> 29);
}

/// The same for whatever is made from this placement in that holder, in any sitting.
Key key_of(Key holder, const Placement& placement);
Key key_of(const Clip& clip);

/// What every section has around its slides.
enum class Furniture { none, navigation, panel };

/// For a placement on a main timeline.
Furniture furniture_of(const Symbol& timeline, const Placement& placement);
/// That which the clip is, or is a part of.
Furniture furniture_of(const Clip& clip);

/// The instance name, or else the class name; it may be empty.
const std::string& name_of(const Placement& placement);
/// The names from the main timeline down, such as "board.btn_1".
std::string path_of(const Clip& clip);
std::string dotted(const std::string& path, const std::string& name);
/// The words on one line, in quotes, as a finding gives them.
std::string quoted(std::string text);
/// The words in quotes, or the picture's name; empty for any other figure.
std::string describe(const Figure& figure);

}  // namespace tolva::playthrough
