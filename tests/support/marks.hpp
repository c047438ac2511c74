// A painter that keeps only what a reader would notice: the words, and the straight lines across.
#pragma once

#include <string>

#include "scene/cards.hpp"
#include "timeline/blank_painter.hpp"

namespace tolva::testing {

/// What is drawn: the words, one after another, and how many straight lines run across, such as
/// the line of a gap to write on.
class Marks : public BlankPainter {
 public:
  void stroke(const Path& path, const Pen&) override {
    using enum Path::Verb;
    const auto& steps = path.steps;
    if (steps.size() == 2 && steps[0].verb == move && steps[1].verb == line &&
        steps[0].points[0].y == steps[1].points[0].y) {
      ++lines;
    }
  }
  void text(std::string_view words, Point, Font, Colour) override { texts += words; }

  std::string texts;
  int lines = 0;
};

/// The plain plates painted, as a key is that nothing can wake.
struct PlainPlates : BlankPainter {
  void fill(const Path& /*path*/, Colour colour) override {
    if (colour.rgb == scene::plain_finish.fill.rgb) ++count;
  }
  int count = 0;
};

/// Whether the hint's hand is drawn where it can be seen, and where on the stage.
struct HandWatch : BlankPainter {
  void pose(const Transform& transform, double opacity) override {
    last_opacity = opacity;
    last_transform = transform;
  }
  void picture(std::string_view name, Rect box) override {
    if (name == "hint-hand" && last_opacity > 0) {
      seen = true;
      where = last_transform(box);
    }
  }
  double last_opacity = 1;
  Transform last_transform;
  bool seen = false;
  Rect where;  ///< On the stage.
};

}  // namespace tolva::testing
