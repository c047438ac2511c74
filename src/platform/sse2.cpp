/*
 * Blends and fills rows of 32-bit pixels, four at once where the build has SSE2. Blending takes
 * colours already multiplied by their alpha, and its plain loop finishes what the fours leave
 * over, or does the whole row without SSE2. Filling has no plain counterpart, so a caller asks
 * `fills_past_cache` first.
 */
#include "platform/sse2.hpp"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolva {

void lay_row(std::uint32_t* target, const std::uint32_t* source, const std::int32_t* column,
             int first, int last, std::uint32_t opacity) {
  int x = first;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i by = _mm_set1_epi16(static_cast<short>(opacity));
  // As `multiplied` does, in each of eight 16-bit lanes.
  const auto times = [](__m128i value, __m128i factor) {
    // No lane passes 255 * 255 + 128 + 254 = 65407, so 16 bits suffice. For 200 times 128: 25600 +
    // 128 = 25728, plus 100 is 25828, whose high byte is 100.
    const __m128i product = _mm_add_epi16(_mm_mullo_epi16(value, factor), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
  };
  const auto each_alpha = [](__m128i two_pixels) {
    // Lane 3 of each half is a pixel's alpha; 0xff copies it over all four lanes.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(two_pixels, 0xff), 0xff);
  };
  for (; x + 4 <= last; x += 4) {
    const auto at = [&](int i) {
      const std::int32_t from = column[x + i];
      // A column of -1 reads as a clear pixel, which leaves the target's as it was even when its
      // neighbours are blended.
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
    lay_over(target[x], opacity == 255 ? above : multiplied(above, opacity));
  }
}

bool fills_past_cache() {
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

void fill_past_cache(unsigned char* data, int stride, int first, int last, int top, int bottom,
                     std::uint32_t pixel) {
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    int x = first;
    // A streamed store must start on a 16-byte boundary, so single pixels lead up to one: two of
    // them from an address ending in 8.
    for (; x < last && reinterpret_cast<std::uintptr_t>(row + x) % 16 != 0; ++x) row[x] = pixel;
    for (; x + 4 <= last; x += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
    for (; x < last; ++x) row[x] = pixel;
  }
  // Streamed writes are weakly ordered; the fence puts them before any store that follows.
  _mm_sfence();
#else
  (void)data, (void)stride, (void)first, (void)last, (void)top, (void)bottom, (void)pixel;
#endif
}

void pause_a_moment() {
#if defined(__SSE2__)
  _mm_pause();
#endif
}

}  // namespace tolva
