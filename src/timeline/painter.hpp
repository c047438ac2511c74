// All that the engine asks of a graphics library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "timeline/geometry.hpp"
#include "timeline/path.hpp"

namespace tolva {

struct Colour {
  std::uint32_t rgb = 0;
  double opacity = 1;
};

/// Draws with round ends and joins.
struct Pen {
  Colour colour;
  double width = 1;
  double dash = 0;  ///< The length of dashes and gaps; 0 for a solid line.
};

struct Font {
  double size = 24;
  bool bold = false;
};

/// Free-hand lines that only ever grow, so that a painter can keep what it has drawn of them.
struct Ink {
  struct Segment {
    Point from;
    Point to;
  };
  Pen pen;
  std::vector<Segment> segments;
  mutable std::shared_ptr<void> drawn;  ///< The painter's own; it goes when the ink goes.
};

class Painter {
 public:
  virtual ~Painter() = default;

  /// Sets where on the stage, and how solidly, the calls that follow will draw.
  virtual void pose(const Transform& transform, double opacity) = 0;

  virtual void fill(const Path& path, Colour colour) = 0;
  virtual void stroke(const Path& path, const Pen& pen) = 0;
  /// One line of text, from the left end of its baseline.
  virtual void text(std::string_view words, Point baseline, Font font, Colour colour) = 0;
  /// A picture such as "mango", as large as fits the middle of `box` with its shape kept.
  virtual void picture(std::string_view name, Rect box) = 0;
  /// One frame of a video, counted from 0, filling `box`.
  virtual void film(std::string_view name, int frame, Rect box) = 0;
  virtual void ink(const Ink& ink) = 0;
  /// Draws what `draw` draws inside `box`, which is in the units of the pose, where a painter
  /// may keep the pixels for the next time that the same `key` is drawn at the same size. It is
  /// for a figure that costs much to draw and looks the same for a long time, and `draw` may draw
  /// no ink or film. A key names one look of one thing for as long as the program runs.
  virtual void kept([[maybe_unused]] std::string_view key, [[maybe_unused]] Rect box,
                    const std::function<void(Painter&)>& draw) {
    draw(*this);
  }
  /// Draws what `draw` draws as one figure: several that grow, turn or fade together for a few
  /// frames, because what holds them does. It is in `transform` and `opacity`, and all of it lies
  /// inside `box`, in the units of that transform. `draw` poses each part of it after the
  /// transform and opacity that it is given, so a painter may draw them once, upright and solid,
  /// and lay down the same pixels in each pose for as long as the same `key` comes on the frames
  /// that follow. A key names one look of one group, and a painter forgets its pixels once a
  /// repaint passes without it.
  using Group = std::function<void(Painter&, const Transform&, double opacity)>;
  virtual void group([[maybe_unused]] std::uint64_t key, [[maybe_unused]] Rect box,
                     const Transform& transform, double opacity, const Group& draw) {
    draw(*this, transform, opacity);
  }
  /// Gets ready for a figure that cannot be seen yet but soon will be, such as one about to fade
  /// or grow in: a painter may make now what `draw` would need, such as its pictures, so that the
  /// frames that show it need not wait for them. It draws nothing.
  virtual void make_ahead([[maybe_unused]] const std::function<void(Painter&)>& draw) {}
};

/// Tells how wide a Painter will draw a line of text. Widths add up and grow with the font's size.
class Ruler {
 public:
  virtual ~Ruler() = default;
  virtual double width(std::string_view words, Font font) = 0;
  /// The part of a square box that a picture such as "bus" covers when it is drawn in that box,
  /// in shares of the box from its top left corner: a wide one leaves room above and below it.
  /// All of the box, where that cannot be told.
  virtual Rect drawn_part([[maybe_unused]] std::string_view picture) { return {0, 0, 1, 1}; }
  /// The plate of a picture that has one, such as a house's number plate, for a number or a key to
  /// stand on: in shares of its square box, as `drawn_part`. Nothing where it has none.
  virtual std::optional<Rect> plate([[maybe_unused]] std::string_view picture) { return {}; }
};

}  // namespace tolva
