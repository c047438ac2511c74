// A finished picture on its way from the canvas to a screen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolva {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool empty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

/// Rows from the top down with no gaps between them. The top byte of a pixel means nothing.
struct Pixels {
  std::uint32_t* data = nullptr;
  int width = 0;
  int height = 0;

  const std::uint32_t* row(int y) const { return data + static_cast<std::ptrdiff_t>(y) * width; }
  std::uint32_t rgb(int x, int y) const { return row(y)[x] & 0xffffffU; }
};

}  // namespace tolva
