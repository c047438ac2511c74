// Faults of writing that a reader sees on the slide itself: typewriter quotes, a space before a
// comma, and a gap sentence that never ends.
#pragma once

#include "playthrough/layout.hpp"

namespace tolva::playthrough {

/// Of one text, such as "Mum's cake ." or "My name is ____".
std::vector<std::string> writing_faults(std::string_view text);

/// Of sentences set as words and gaps side by side, such as "My name is" before a line to write
/// on. Give it what stands still.
std::vector<std::string> sentence_faults(const Sights& sights);

/// Whether the sight is words of the lesson, rather than of the controls around it.
bool is_lesson_text(const View::Sight& sight);

}  // namespace tolva::playthrough
