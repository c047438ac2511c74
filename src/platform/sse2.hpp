// Everything done with the processor's SSE2 instructions, each with plain code that does the same
// where there are none: laying a row of pixels four at a time, filling rows past the processor's
// cache, and pausing in a thread that waits awake. Uses only the standard library.
#pragma once

#include <cstdint>

namespace tolva {

/// Each byte of a pixel times `by` / 255, rounded; two bytes at a time.
constexpr std::uint32_t multiplied(std::uint32_t pixel, std::uint32_t by) {
  std::uint32_t red_blue = (pixel & 0x00ff00ff) * by + 0x00800080;
  red_blue = ((red_blue + (red_blue >> 8 & 0x00ff00ff)) >> 8) & 0x00ff00ff;
  std::uint32_t alpha_green = (pixel >> 8 & 0x00ff00ff) * by + 0x00800080;
  alpha_green = (alpha_green + (alpha_green >> 8 & 0x00ff00ff)) & 0xff00ff00;
  return red_blue | alpha_green;
}

/// Lays a pixel whose colours are already multiplied by its alpha over another.
inline void lay_over(std::uint32_t& below, std::uint32_t above) {
  const std::uint32_t alpha = above >> 24;
  if (alpha == 255) {
    below = above;
  } else if (alpha != 0) {
    below = above + multiplied(below, 255 - alpha);
  }
}

/// Lays the pixels of a raster's row over [first, last) of a target row: each from the column that
/// `column` gives for it, or none where that is -1, and each of its bytes times `opacity` / 255.
/// Four at a time where the processor can, to the same values as one at a time.
void lay_row(std::uint32_t* target, const std::uint32_t* source, const std::int32_t* column,
             int first, int last, std::uint32_t opacity);

/// Whether this processor can fill rows past its cache.
bool fills_past_cache();
/// Sets [first, last) of the rows [top, bottom) to `pixel`, past the processor's cache, where
/// `fills_past_cache()`. The rows are `stride` bytes apart from `data` on.
void fill_past_cache(unsigned char* data, int stride, int first, int last, int top, int bottom,
                     std::uint32_t pixel);

/// Tells the processor that this thread waits awake for a moment, in a loop.
void pause_a_moment();

}  // namespace tolva
