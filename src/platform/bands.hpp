// A repaint in bands that are drawn side by side. The figures of a slide are gone through on the
// course's thread, which is quick; laying their pixels is what takes the time, and the bands of a
// large box can be laid by several threads at once, since no two of them share a pixel. Each band
// is handed over to the crew as soon as its steps are replayed on it, so the others start on it
// while the next is.
#pragma once

#include <variant>
#include <vector>

#include "platform/sheet.hpp"

namespace tolva {

/// Calls for each of the kinds that a std::variant may hold, for std::visit.
template <typename... Calls>
struct Either : Calls... {
  using Calls::operator()...;
};
template <typename... Calls>
Either(Calls...) -> Either<Calls...>;

/// What is to be drawn on one band of a sheet, in order: a sheet's own calls, kept for later. The
/// rasters are held until then, so the caches that made them may forget them meanwhile.
class Band {
 public:
  explicit Band(Rect box) : box_(box) {}

  Rect box() const { return box_; }
  void clear(Colour colour) { steps_.emplace_back(Clear{colour}); }
  void fill(Path path, const Transform& transform, Colour colour) {
    steps_.emplace_back(Fill{std::move(path), transform, colour});
  }
  void stroke(Path path, const Transform& transform, const Pen& pen) {
    steps_.emplace_back(Stroke{std::move(path), transform, pen});
  }
  void stamp(cairo_surface_t* raster, const Transform& transform, Colour tint);

  /// Draws all of it on `sheet`, whose clip it sets to the band.
  void draw_on(Sheet& sheet) const { draw_on(sheet, box_); }
  /// The same within `part` of the band only, so that several threads can lay one band between
  /// them.
  void draw_on(Sheet& sheet, Rect part) const;

 private:
  struct Clear {
    Colour colour;
  };
  struct Fill {
    Path path;
    Transform transform;
    Colour colour;
  };
  struct Stroke {
    Path path;
    Transform transform;
    Pen pen;
  };
  struct Stamp {
    Surface raster;
    Transform transform;
    Colour tint;
  };
  Rect box_;
  std::vector<std::variant<Clear, Fill, Stroke, Stamp>> steps_;
};

}  // namespace tolva
