// A painter that keeps only what a reader would notice: the words, and the straight lines across.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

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

/// The box round a path, each of its points carried by `to` first, as onto the stage.
inline Rect box_round(const Path& path, const Transform& to = {}) {
  Point least = to(path.steps.front().points[0]);
  Point most = least;
  for (const Path::Step& step : path.steps) {
    const std::size_t points = step.verb == Path::Verb::curve   ? 3
                               : step.verb == Path::Verb::close ? 0
                                                                : 1;
    for (std::size_t i = 0; i < points; ++i) {
      const Point point = to(step.points[i]);
      least = {std::min(least.x, point.x), std::min(least.y, point.y)};
      most = {std::max(most.x, point.x), std::max(most.y, point.y)};
    }
  }
  return {least.x, least.y, most.x - least.x, most.y - least.y};
}

/// Whether a picture of this name is drawn where it can be seen, how clearly, and where on the
/// stage.
struct PictureWatch : BlankPainter {
  explicit PictureWatch(std::string wanted) : name(std::move(wanted)) {}
  void pose(const Transform& transform, double alpha) override {
    last_opacity = alpha;
    last_transform = transform;
  }
  void picture(std::string_view drawn, Rect box) override {
    if (drawn != name) return;
    opacity = last_opacity;
    if (opacity > 0) {
      seen = true;
      where = last_transform(box);
    }
  }
  std::string name;
  double last_opacity = 1;
  Transform last_transform;
  double opacity = 0;  ///< Of the last drawing of it.
  bool seen = false;
  Rect where;  ///< On the stage, where last seen.
};

/// The same for the hint's hand.
struct HandWatch : PictureWatch {
  HandWatch() : PictureWatch("hint-hand") {}
};

}  // namespace tolva::testing
