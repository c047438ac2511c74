// Cairo's image surfaces as the platform holds them: who owns one, its size in pixels, and the
// whole pixels that a box touches. Uses Cairo and timeline/ alone.
#pragma once

#include <cairo.h>

#include <cmath>

#include "platform/handle.hpp"
#include "timeline/geometry.hpp"

namespace tolva {

using Surface = Handle<cairo_surface_t, cairo_surface_destroy>;

inline Size size_of(cairo_surface_t* surface) {
  return {static_cast<double>(cairo_image_surface_get_width(surface)),
          static_cast<double>(cairo_image_surface_get_height(surface))};
}

/// The smallest box of whole numbers around `box`.
inline Rect whole(Rect box) {
  const Point corner{std::floor(box.x), std::floor(box.y)};
  return {corner.x, corner.y, std::ceil(box.right()) - corner.x,
          std::ceil(box.bottom()) - corner.y};
}

}  // namespace tolva
