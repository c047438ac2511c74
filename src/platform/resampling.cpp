#include "platform/resampling.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/sse2.hpp"
#include "platform/surfaces.hpp"

namespace tolva {
namespace {

/// Places in the raster are counted in whole pixels and this many bits of a pixel. Summed along a
/// row of the widest screen, the rounding of a step stays far below a pixel.
constexpr int fraction_bits = 20;
constexpr double one = 1 << fraction_bits;

/// Narrows [first, last) to the columns of a row where `start + column * step` lies in [0, limit),
/// give or take a pixel: the loop that uses it looks at each pixel anyway.
void narrow(double start, double step, double limit, double& first, double& last) {
  if (step == 0) {
    if (!(start >= 0 && start < limit)) last = first;
    return;
  }
  // A step of almost nothing puts these far beyond any row, or even any int.
  const double a = -start / step;
  const double b = (limit - start) / step;
  first = std::max(first, std::floor(std::min(a, b)) - 1);
  last = std::min(last, std::ceil(std::max(a, b)) + 1);
}

/// A place in the raster, which moves by a fixed step from one target pixel to the next.
struct Walk {
  std::int64_t across;
  std::int64_t down;
};

/// `lay_upright(pixels, column, first, last, row)` lays a row of an upright raster, which is
/// quicker than fetching each pixel. `lay_places(pixels, place, first, last)`, if it is given, lays
/// any other row, from the pixel of the raster that `place` gives for each, counted across its
/// rows of `row_length` pixels from the top left, or from none where that is -1.
template <typename Fetch, typename LayUpright, typename LayPlaces = std::nullptr_t>
void lay_rows(cairo_surface_t* target, Rect area, const Transform& inverse, Size raster,
              const Fetch& fetch, const LayUpright& lay_upright,
              const LayPlaces& lay_places = nullptr, std::int64_t row_length = 0) {
  unsigned char* rows = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const auto width = static_cast<std::int64_t>(raster.width);
  const auto height = static_cast<std::int64_t>(raster.height);
  // The step for one pixel to the right is the same on every row, and each pixel's place is the
  // row's place at column 0 plus whole steps: so it does not depend on where the area begins.
  const Walk step{std::llround(inverse.x_axis.x * one), std::llround(inverse.x_axis.y * one)};
  const bool is_upright = step.down == 0 && inverse.y_axis.x == 0;
  // Upright, every row takes the same columns of the raster.
  std::vector<std::int32_t> columns;
  std::vector<std::int32_t> places;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y) {
    const Point row_start = inverse(Point{0.5, y + 0.5});
    double left = area.x;
    double right = area.right();
    narrow(row_start.x, inverse.x_axis.x, raster.width, left, right);
    narrow(row_start.y, inverse.x_axis.y, raster.height, left, right);
    if (!(left < right)) continue;
    const int first = static_cast<int>(left);
    const int last = static_cast<int>(right);
    const Walk start{std::llround(row_start.x * one), std::llround(row_start.y * one)};
    auto* pixels = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
    if (is_upright) {
      const std::int64_t row = start.down >> fraction_bits;
      if (row < 0 || row >= height) continue;
      if (columns.empty()) {
        columns.resize(static_cast<std::size_t>(area.width));
        for (std::size_t i = 0; i < columns.size(); ++i) {
          const std::int64_t column =
              (start.across + (static_cast<std::int64_t>(area.x) + i) * step.across) >>
              fraction_bits;
          columns[i] = column >= 0 && column < width ? static_cast<std::int32_t>(column) : -1;
        }
      }
      lay_upright(pixels, columns.data() - static_cast<std::ptrdiff_t>(area.x), first, last, row);
      continue;
    }
    Walk place{start.across + first * step.across, start.down + first * step.down};
    if constexpr (!std::is_same_v<LayPlaces, std::nullptr_t>) {
      places.resize(static_cast<std::size_t>(area.width));
      std::int32_t* at = places.data() - static_cast<std::ptrdiff_t>(area.x);
      for (int x = first; x < last; ++x, place.across += step.across, place.down += step.down) {
        const std::int64_t column = place.across >> fraction_bits;
        const std::int64_t row = place.down >> fraction_bits;
        const bool inside = column >= 0 && column < width && row >= 0 && row < height;
        at[x] = inside ? static_cast<std::int32_t>(row * row_length + column) : -1;
      }
      lay_places(pixels, at, first, last);
      continue;
    }
    for (int x = first; x < last; ++x, place.across += step.across, place.down += step.down) {
      const std::int64_t column = place.across >> fraction_bits;
      const std::int64_t row = place.down >> fraction_bits;
      if (column >= 0 && column < width && row >= 0 && row < height) {
        lay_over(pixels[x], fetch(column, row));
      }
    }
  }
}

std::optional<Transform> inverse_of(const Transform& transform) {
  const auto& [x_axis, y_axis, shift] = transform;
  const double determinant = x_axis.x * y_axis.y - y_axis.x * x_axis.y;
  if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12) return std::nullopt;
  const Point inverse_x{y_axis.y / determinant, -x_axis.y / determinant};
  const Point inverse_y{-y_axis.x / determinant, x_axis.x / determinant};
  const Point inverse_shift = inverse_x * -shift.x + inverse_y * -shift.y;
  return Transform{inverse_x, inverse_y, inverse_shift};
}

}  // namespace

bool lay_resampled(cairo_surface_t* target, Rect clip, cairo_surface_t* raster,
                   const Transform& transform, Colour tint) {
  const cairo_format_t format = cairo_image_surface_get_format(target);
  const cairo_format_t raster_format = cairo_image_surface_get_format(raster);
  const bool can = (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) &&
                   (raster_format == CAIRO_FORMAT_ARGB32 || raster_format == CAIRO_FORMAT_A8);
  const auto inverse = inverse_of(transform);
  if (!can || !inverse) return false;

  const auto opacity =
      static_cast<std::uint32_t>(std::lround(std::clamp(tint.opacity, 0.0, 1.0) * 255));
  const Size size = size_of(raster);
  const Rect area = whole(transform(Rect{0, 0, size.width, size.height})) & whole(clip) &
                    Rect{0, 0, size_of(target).width, size_of(target).height};
  if (opacity == 0 || area.empty()) return true;

  cairo_surface_flush(target);
  cairo_surface_flush(raster);
  const unsigned char* pixels = cairo_image_surface_get_data(raster);
  const std::ptrdiff_t stride = cairo_image_surface_get_stride(raster);
  if (raster_format == CAIRO_FORMAT_A8) {
    const std::uint32_t colour = 0xff000000 | (tint.rgb & 0xffffff);
    const auto fetch = [&](std::int64_t column, std::int64_t row) {
      const std::uint32_t alpha = pixels[row * stride + column];
      return multiplied(colour, opacity == 255 ? alpha : multiplied(alpha, opacity));
    };
    lay_rows(target, area, *inverse, size, fetch,
             [&](std::uint32_t* row_pixels, const std::int32_t* column, int first, int last,
                 std::int64_t row) {
               for (int x = first; x < last; ++x) {
                 if (column[x] >= 0) lay_over(row_pixels[x], fetch(column[x], row));
               }
             });
  } else {
    const auto source_row = [&](std::int64_t row) {
      return reinterpret_cast<const std::uint32_t*>(pixels + row * stride);
    };
    lay_rows(
        target, area, *inverse, size,
        [&](std::int64_t column, std::int64_t row) {
          const std::uint32_t pixel = source_row(row)[column];
          return opacity == 255 ? pixel : multiplied(pixel, opacity);
        },
        [&](std::uint32_t* row_pixels, const std::int32_t* column, int first, int last,
            std::int64_t row) {
          lay_row(row_pixels, source_row(row), column, first, last, opacity);
        },
        [&](std::uint32_t* row_pixels, const std::int32_t* place, int first, int last) {
          lay_row(row_pixels, source_row(0), place, first, last, opacity);
        },
        stride / static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)));
  }
  cairo_surface_mark_dirty_rectangle(target, static_cast<int>(area.x), static_cast<int>(area.y),
                                     static_cast<int>(area.width), static_cast<int>(area.height));
  return true;
}

}  // namespace tolva
