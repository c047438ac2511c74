/*
 * Keeps drawing steps and replays them on a sheet in the order they were added, so later ones
 * paint over earlier ones.
 */
#include "platform/bands.hpp"

namespace tolva {

void Band::stamp(cairo_surface_t* raster, const Transform& transform, Colour tint) {
  if (raster != nullptr) {
    // The extra reference keeps the raster alive until the step is drawn, even if the caller
    // releases its own.
    steps_.emplace_back(Stamp{Surface(cairo_surface_reference(raster)), transform, tint});
  }
}

void Band::draw_on(Sheet& sheet, Rect part) const {
  if (!box_.empty()) sheet.clip(box_ & part);
  for (const auto& step : steps_) {
    std::visit(
        Either{
            [&](const Clear& clear) { sheet.clear(clear.colour); },
            [&](const Fill& fill) { sheet.fill(fill.path, fill.transform, fill.colour); },
            [&](const Stroke& stroke) { sheet.stroke(stroke.path, stroke.transform, stroke.pen); },
            [&](const Stamp& stamp) {
              sheet.stamp(stamp.raster.get(), stamp.transform, stamp.tint);
            },
        },
        step);
  }
}

}  // namespace tolva
