// The one look of the course: its colours, and where things stand on the stage.
#pragma once

#include "timeline/painter.hpp"

namespace tolva::theme {

inline constexpr Colour paper{0xFFFAF0};
inline constexpr Colour white{0xFFFFFF};
inline constexpr Colour ink{0x22304A};
inline constexpr Colour edge{0xE6DCC8};
inline constexpr Colour cream{0xFFF3CF};
inline constexpr Colour mist{0xF1F8F6};
inline constexpr Colour marker{0xCDEEFF};       ///< Behind the sentence being read.
inline constexpr Colour accent{0xC2410C};       ///< The letter or word that a slide is about.
inline constexpr Colour pale_accent{0xFDC9A4};  ///< Behind a lone mark that is picked out.

inline constexpr Colour teal{0x0F766E};
inline constexpr Colour dark_teal{0x0B5A54};
inline constexpr Colour pale_teal{0xCFEDE8};
inline constexpr Colour write_in{0xECF7F4};  ///< A box on the lines, to write in.

// Yellow is kept for what can be touched.
inline constexpr Colour yellow{0xFFC53D};
inline constexpr Colour light_yellow{0xFFD872};
inline constexpr Colour dark_yellow{0xDB9A00};

inline constexpr Colour right{0x15803D};
inline constexpr Colour pale_right{0xE3F6E9};
inline constexpr Colour wrong{0xB42318};
inline constexpr Colour pale_wrong{0xFEECE8};

inline constexpr Rect header{0, 0, 960, 44};
/// Where the launcher keeps its Menu key, at the left of the header of every section.
inline constexpr Rect menu_place{4, 0, 98, header.height};
inline constexpr Rect heading{40, 56, 880, 48};
inline constexpr Rect body{40, 110, 880, 358};
/// From the left: an exercise's tools, its feedback, and the navigation bar.
inline constexpr Rect footer{40, 476, 892, 56};
inline constexpr Rect note{212, footer.y + 4, 520, 48};

inline constexpr double smallest_type = 24;
inline constexpr double line_height = 1.3;
inline constexpr double corner = 14;
inline constexpr double gap = 14;

}  // namespace tolva::theme
