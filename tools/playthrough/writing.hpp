// Faults of writing that a reader sees on the slide itself: typewriter quotes, a space before a
// comma, a gap sentence that never ends, and a calendar whose weeks are not weeks.
#pragma once

#include "playthrough/layout.hpp"

namespace tolva::playthrough {

/// Of one text, such as "Mum's cake ." or "My name is ____".
std::vector<std::string> writing_faults(std::string_view text);

/// Of sentences set as words and gaps side by side, such as "My name is" before a line to write
/// on, and of calendars. Give it what stands still.
std::vector<std::string> sentence_faults(const Sights& sights);
std::vector<std::string> calendar_faults(const Sights& sights);

}  // namespace tolva::playthrough
