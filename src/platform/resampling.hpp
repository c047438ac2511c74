// Rasters laid down turned or scaled, one pixel at a time.
#pragma once

#include <cairo.h>

#include "timeline/painter.hpp"

namespace tolva {

/// Lays `raster` on `target` through `transform`, which leads from the raster's pixels to the
/// target's, and only inside `clip`, a box of whole pixels. Each target pixel takes the raster's
/// pixel under its middle, so what a pixel gets depends on nothing but its own place: a moving
/// picture comes out the same in every box that repaints it, and it costs one pass.
///
/// A raster of colours with alpha keeps them; one of alpha alone takes the colour of `tint`. Either
/// takes the opacity of `tint`. Tells whether it could: a target must have 32 bits to a pixel, and
/// the transform must be one that can be undone.
bool lay_resampled(cairo_surface_t* target, Rect clip, cairo_surface_t* raster,
                   const Transform& transform, Colour tint);

}  // namespace tolva
