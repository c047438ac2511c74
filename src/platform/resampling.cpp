#include "platform/resampling.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sheet.hpp"

namespace tolva {
namespace {

/// Places in the raster are counted in whole pixels and this many bits of a pixel. Summed along a
/// row of the widest screen, the rounding of a step stays far below a pixel.
constexpr int fraction_bits = 20;
constexpr double one = 1 << fraction_bits;

/// Each byte of a pixel times `by` / 255, rounded; two bytes at a time.
constexpr std::uint32_t scaled(std::uint32_t pixel, std::uint32_t by) {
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
    below = above + scaled(below, 255 - alpha);
  }
}

/// Lays the pixels of a raster's row over [first, last) of a target row: each from the column that
/// `column` gives for it, or none where that is -1, and each of its bytes times `opacity` / 255.
/// Four at a time where the processor can, to the same values as one at a time.
void lay_row(std::uint32_t* target, const std::uint32_t* source, const std::int32_t* column,
             int first, int last, std::uint32_t opacity) {
  int x = first;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i by = _mm_set1_epi16(static_cast<short>(opacity));
  // As `scaled` does, in each of eight 16-bit lanes.
  const auto times = [](__m128i value, __m128i factor) {
    const __m128i product = _mm_add_epi16(_mm_mullo_epi16(value, factor), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
  };
  const auto each_alpha = [](__m128i two_pixels) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(two_pixels, 0xff), 0xff);
  };
  for (; x + 4 <= last; x += 4) {
    const auto at = [&](int i) {
      const std::int32_t from = column[x + i];
      return from >= 0 ? static_cast<int>(source[from]) : 0;
    };
    const __m128i above = _mm_set_epi32(at(3), at(2), at(1), at(0));
    const __m128i alpha = _mm_and_si128(above, alphas);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
    auto* place = reinterpret_cast<__m128i*>(target + x);
    if (opacity == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphas)) == 0xffff) {
      _mm_storeu_si128(place, above);
      continue;
    }
    __m128i low = _mm_unpacklo_epi8(above, zero);
    __m128i high = _mm_unpackhi_epi8(above, zero);
    if (opacity != 255) {
      low = times(low, by);
      high = times(high, by);
    }
    const __m128i below = _mm_loadu_si128(place);
    const __m128i below_low =
        times(_mm_unpacklo_epi8(below, zero), _mm_sub_epi16(full, each_alpha(low)));
    const __m128i below_high =
        times(_mm_unpackhi_epi8(below, zero), _mm_sub_epi16(full, each_alpha(high)));
    _mm_storeu_si128(
        place, _mm_packus_epi16(_mm_add_epi16(low, below_low), _mm_add_epi16(high, below_high)));
  }
#endif
  for (; x < last; ++x) {
    if (column[x] < 0) continue;
    const std::uint32_t above = source[column[x]];
    lay_over(target[x], opacity == 255 ? above : scaled(above, opacity));
  }
}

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
      return scaled(colour, opacity == 255 ? alpha : scaled(alpha, opacity));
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
          return opacity == 255 ? pixel : scaled(pixel, opacity);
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
