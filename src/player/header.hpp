// What a section says about itself: on its start screen, in the bar across the top, and in the
// "Goals", "Skills" and "Teacher" panels that drop from that bar.
#pragma once

#include "toolkit/draft.hpp"

namespace tolva {

/// What the stem of a section's file tells: "4", "1–3" and "c" for u_4_less_1_3_se_c.
struct PlaceInCourse {
  std::string unit;
  std::string lessons;
  std::string section;
};
std::optional<PlaceInCourse> place_in_course(const std::string& stem);

/// The bar with the section's title.
void place_header(const scene::Spot& spot, const Node& section, const Context& context);
/// Where the bar's panels end on the right, and the most room that they take to the left of that:
/// however many there are, nothing else in the bar may reach further right than the difference.
inline constexpr double panels_right = 954;
inline constexpr double panels_room = 264;
/// The panels that the section's `panels:` names. An entry that is more than a name is read as a
/// kind, such as an exclusive toggle panel, and placed where its name would stand.
void place_panels(const scene::Spot& spot, const Node& section, const Context& context);
/// Closes the header panels that stand open in `section`, as their keys would, and says whether
/// there were any.
bool close_panels(Clip& section);
/// Puts the open panels' notes where they leave the heading, or on the start screen the title,
/// readable: to be run whenever the section goes to another slide.
void fit_panels(Clip& section);
/// The instance name of the start screen's button.
inline constexpr auto start_key = "start";
/// All of the start screen but its button.
void place_start_screen(const scene::Spot& spot, const Node& section, const Context& context);
scene::Piece start_button();

}  // namespace tolva
