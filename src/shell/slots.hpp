// The fixed table of the launcher's slots, and the movie that each one loads.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tolva {

struct Slot {
  std::string_view class_name;
  std::string_view irregular_stem;  ///< Empty if the stem is the class name without its number.

  std::string stem() const;
};

inline constexpr int menu_units = 40;
inline constexpr int slots_per_unit = 6;  ///< Two groups of lessons, with sections a, b and c.

/// The cover, the logo, and then the slots of the menu's units, in the order of the course.
std::span<const Slot> all_slots();
/// Units are counted from 1.
std::span<const Slot> slots_of_unit(int unit);

}  // namespace tolva
