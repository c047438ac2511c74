// For walking a view where nothing needs to be seen.
#pragma once

#include "timeline/painter.hpp"

namespace tolva {

/// Draws nothing. A painter that takes note of some of what is drawn stands on it and overrides
/// only those calls.
class BlankPainter : public Painter {
 public:
  void pose(const Transform& /*transform*/, double /*opacity*/) override {}
  void fill(const Path& /*path*/, Colour /*colour*/) override {}
  void stroke(const Path& /*path*/, const Pen& /*pen*/) override {}
  void text(std::string_view /*words*/, Point /*baseline*/, Font /*font*/,
            Colour /*colour*/) override {}
  void picture(std::string_view /*name*/, Rect /*box*/) override {}
  void film(std::string_view /*name*/, int /*frame*/, Rect /*box*/) override {}
  void ink(const Ink& /*ink*/) override {}
};

}  // namespace tolva
