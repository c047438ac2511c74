// Which slide a section shows, as its timeline keeps it.
#pragma once

namespace tolva {

/// Kept by a timeline with slides: 0 on its start screen, N on slide N.
struct SlideIndex {
  double slide_jamping = 0;
};

}  // namespace tolva
