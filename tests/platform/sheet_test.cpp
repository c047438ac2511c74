/*
 * Checks that a new surface is all zeros even where an earlier one was painted, by dirtying each
 * surface once checked and counting the addresses that come round again.
 */
#include "platform/sheet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tolva::testing {
namespace {

bool is_clear(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto bytes = static_cast<std::ptrdiff_t>(cairo_image_surface_get_stride(surface)) *
                     cairo_image_surface_get_height(surface);
  return std::all_of(data, data + bytes, [](unsigned char byte) { return byte == 0; });
}

TEST(Surfaces, AreClearEvenOnThePagesOfOnesThatWentBefore) {
  // Large enough to be worth keeping the pages of, and of sizes that share them or not.
  const std::vector<Size> sizes{{637, 694}, {630, 690}, {637, 694}, {900, 300}, {64, 64}};
  keep_spare_pages(std::size_t{64} << 20);
  std::set<unsigned char*> seen;
  int reused = 0;
  for (int round = 0; round < 3; ++round) {
    for (const cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_A8}) {
      for (const Size size : sizes) {
        Surface surface = make_surface(format, size);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(size_of(surface.get()), size);
        EXPECT_TRUE(is_clear(surface.get())) << size.width << " x " << size.height;
        // The extra reference keeps the surface alive after this temporary Sheet is gone.
        Sheet(Surface(cairo_surface_reference(surface.get()))).clear({0xffffff});
        reused += seen.insert(cairo_image_surface_get_data(surface.get())).second ? 0 : 1;
      }
    }
  }
  keep_spare_pages(0);
  // Of 30 surfaces (3 rounds, 2 formats, 5 sizes), at least 11 must start at an address seen
  // before, or the zeros would say little about reused pages.
  EXPECT_GT(reused, 10);
}

}  // namespace
}  // namespace tolva::testing
