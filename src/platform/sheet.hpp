// Pixels that Cairo draws on. One bad number would spoil a Cairo context for good, or keep it busy
// for hours, so a sheet looks at what it is given and draws nothing of what makes no sense.
#pragma once

#include <cairo.h>

#include <memory>
#include <span>

#include "platform/handle.hpp"
#include "platform/pixels.hpp"
#include "platform/surfaces.hpp"
#include "timeline/painter.hpp"

namespace tolva {

/// What Cairo draws through: its own context, which is not the movie reader's.
using CairoDrawing = Handle<cairo_t, cairo_destroy>;

struct Raster {
  Surface surface;  ///< Null if there is nothing to see.
  Point corner;     ///< In pixels from the point that the raster is drawn at.
};

/// A cleared surface of at least that size, or null if the size is empty or absurd.
Surface make_surface(cairo_format_t format, Size size);

/// Every Transform here leads to the sheet's pixels.
class Sheet {
 public:
  explicit Sheet(Surface surface);

  cairo_surface_t* surface() const { return surface_.get(); }
  /// Keeps all that follows inside a box of whole pixels.
  void clip(Rect box);

  void clear(Colour colour);
  void fill(const Path& path, const Transform& transform, Colour colour);
  void stroke(const Path& path, const Transform& transform, const Pen& pen);
  /// Lays a raster on the sheet: a plain copy, to the nearest pixel, unless it is scaled or turned.
  /// A raster with no colours of its own takes that of `tint`; any raster takes its opacity.
  void stamp(cairo_surface_t* raster, Transform transform, Colour tint);

 private:
  using Steps = std::span<const Path::Step>;

  bool begin(Rect bounds, const Transform& transform, Colour colour);
  void trace(Steps steps);

  Surface surface_;
  CairoDrawing context_;
  Rect clip_;
};

}  // namespace tolva
