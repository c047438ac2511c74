#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/bands.hpp"

// Cairo hands the objects that it frees on one thread to another through atomic operations that
// the sanitizer cannot see, for Cairo is not built with it: only its own copies are left unwatched.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcairo.so.2\n";
}

namespace tolva::testing {
namespace {

constexpr int width = 320;
constexpr int height = 400;

std::vector<std::uint32_t> pixels_of(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  return {data, data + static_cast<std::ptrdiff_t>(width) * height};
}

/// A raster of its own for each round, which is let go of as soon as it is handed over.
Surface disc(int round) {
  Surface raster = make_surface(CAIRO_FORMAT_ARGB32, {60, 60});
  Sheet(Surface(cairo_surface_reference(raster.get())))
      .fill(Path::circle({30, 30}, 28), {}, {0xff0000u + static_cast<std::uint32_t>(round), 0.7});
  return raster;
}

/// Everything a band can be given, across its edges, and different in every round.
void draw(auto& on, int round, cairo_surface_t* raster) {
  const double turn = round * 0.1;
  on.clear({0x010101u * static_cast<std::uint32_t>(round % 200)});
  on.fill(Path::circle({100.0 + round % 100, 200}, 120), {}, {0x00ff00, 0.5});
  on.stroke(Path::line({0, 0}, {width, height}), {}, {{0x0000ff}, 5});
  on.stamp(raster,
           {{std::cos(turn), std::sin(turn)}, {-std::sin(turn), std::cos(turn)}, {150, 150}}, {});
}

/// Round after round, with no pause between most of them, and none to a few bands in each: the
/// others wake late, or too soon, and a band must still be drawn once, in its round, whole.
TEST(ACrew, DrawsEveryBandOfEveryRoundAsOneThreadWould) {
  Surface by_crew = make_surface(CAIRO_FORMAT_RGB24, {width, height});
  Surface by_one = make_surface(CAIRO_FORMAT_RGB24, {width, height});
  Crew crew(4);
  crew.paint_on(by_crew.get());
  Sheet one(Surface(cairo_surface_reference(by_one.get())));
  for (int round = 0; round < 300; ++round) {
    const int count = round % 7;
    Surface raster = disc(round);
    crew.start(count);
    for (int i = 0; i < count; ++i) {
      const double top = std::floor(1.0 * height * i / count);
      const Rect box{0, top, width, std::floor(1.0 * height * (i + 1) / count) - top};
      Band& band = crew.add(box);
      draw(band, round, raster.get());
      crew.hand_over();
      one.clip(box);
      draw(one, round, raster.get());
    }
    raster.reset();
    if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    crew.finish();
    ASSERT_EQ(pixels_of(by_crew.get()), pixels_of(by_one.get())) << "in round " << round;
  }
}

}  // namespace
}  // namespace tolva::testing
