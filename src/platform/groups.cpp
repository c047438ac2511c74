/*
 * Hands out cleared pixels within a limit of bytes, and takes back those of groups no longer
 * painted. The largest block given back waits as the spare, which is tried before new memory.
 * `bytes` counts whole blocks, so it stays the same when one passes between a group and the spare.
 */
#include "platform/groups.hpp"

#include <cmath>
#include <cstring>
#include <utility>

namespace tolva {

Surface Groups::take(Size size, std::size_t most_bytes) {
  const int width = static_cast<int>(std::ceil(size.width));
  const int height = static_cast<int>(std::ceil(size.height));
  if (spare && width <= cairo_image_surface_get_width(spare.get()) &&
      height <= cairo_image_surface_get_height(spare.get())) {
    unsigned char* data = cairo_image_surface_get_data(spare.get());
    const int stride = cairo_image_surface_get_stride(spare.get());
    cairo_surface_flush(spare.get());
    for (int y = 0; y < height; ++y)
      std::memset(data + std::ptrdiff_t{y} * stride, 0, std::size_t{4} * width);
    Surface part(
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride));
    // Which holds the spare for as long as it lasts.
    if (cairo_surface_set_user_data(part.get(), &whole_key, spare.get(), destroy) !=
        CAIRO_STATUS_SUCCESS) {
      return nullptr;
    }
    static_cast<void>(spare.release());  // The part holds it now.
    return part;
  }
  const std::size_t wanted = bytes_of(width, height);
  // A spare too small to serve still counts towards the limit, so it goes first.
  if (bytes + wanted > most_bytes) drop_spare();
  if (bytes + wanted > most_bytes) return nullptr;
  Surface made = make_surface(CAIRO_FORMAT_ARGB32, size);
  if (made) bytes += wanted;
  return made;
}

void Groups::forget_unused() {
  for (auto entry = drawn.begin(); entry != drawn.end();) {
    if (std::exchange(entry->second.is_used, false)) {
      ++entry;
      continue;
    }
    if (cairo_surface_t* raster = entry->second.raster.surface.get()) {
      auto* whole = static_cast<cairo_surface_t*>(cairo_surface_get_user_data(raster, &whole_key));
      // This reference keeps the pixels alive when the entry is erased below.
      Surface pixels(cairo_surface_reference(whole != nullptr ? whole : raster));
      if (!spare || bytes_of(pixels.get()) > bytes_of(spare.get())) std::swap(spare, pixels);
      // Whichever lost the swap is let go: if a group's 80 KB replace a spare of 40 KB, `bytes`
      // falls by 40 KB.
      if (pixels) bytes -= bytes_of(pixels.get());
    }
    entry = drawn.erase(entry);
  }
}

}  // namespace tolva
