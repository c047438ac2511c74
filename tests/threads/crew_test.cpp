#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <thread>
#include <vector>

#include "platform/bands.hpp"
#include "platform/crew.hpp"
#include "platform/rasters.hpp"
#include "platform/typeface.hpp"
#include "support/scratch_folder.hpp"

// Cairo hands the objects that it frees on one thread to another through atomic operations that
// the sanitizer cannot see, for Cairo is not built with it, and so do GLib's slices and the
// picture reader's own locks, which wait on the kernel directly: only their own copies are left
// unwatched.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcairo.so.2\n"
         "called_from_lib:libglib-2.0.so.0\n"
         "called_from_lib:librsvg-2.so.2\n";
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

std::vector<std::uint32_t> every_pixel(cairo_surface_t* surface) {
  if (surface == nullptr) return {};
  cairo_surface_flush(surface);
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  return {data, data + cairo_image_surface_get_stride(surface) / 4 *
                           cairo_image_surface_get_height(surface)};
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

/// A sheet for each of the crew's threads, all on these pixels, as the canvas gives them.
std::vector<Sheet> sheets_on(cairo_surface_t* pixels, const Crew& crew) {
  std::vector<Sheet> sheets;
  for (std::size_t i = 0; i < crew.size(); ++i) {
    sheets.emplace_back(Surface(cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(pixels), cairo_image_surface_get_format(pixels),
        cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels),
        cairo_image_surface_get_stride(pixels))));
  }
  return sheets;
}

/// Hands over the last of the bands, to be laid on the sheet of the thread that takes it.
void hand_over(Crew& crew, const std::deque<Band>& bands, std::vector<Sheet>& sheets) {
  crew.hand_over(
      [&band = bands.back(), &sheets](std::size_t thread) { band.draw_on(sheets.at(thread)); });
}

/// Round after round, with no pause between most of them, and none to a few bands in each: the
/// others wake late, or too soon, and a band must still be drawn once, in its round, whole.
TEST(ACrew, DrawsEveryBandOfEveryRoundAsOneThreadWould) {
  Surface by_crew = make_surface(CAIRO_FORMAT_RGB24, {width, height});
  Surface by_one = make_surface(CAIRO_FORMAT_RGB24, {width, height});
  Crew crew(4);
  std::vector<Sheet> sheets = sheets_on(by_crew.get(), crew);
  Sheet one(Surface(cairo_surface_reference(by_one.get())));
  for (int round = 0; round < 300; ++round) {
    const int count = round % 7;
    Surface raster = disc(round);
    std::deque<Band> bands;
    crew.start(count);
    for (int i = 0; i < count; ++i) {
      const double top = std::floor(1.0 * height * i / count);
      const Rect box{0, top, width, std::floor(1.0 * height * (i + 1) / count) - top};
      Band& band = bands.emplace_back(box);
      draw(band, round, raster.get());
      hand_over(crew, bands, sheets);
      one.clip(box);
      draw(one, round, raster.get());
    }
    raster.reset();
    if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    crew.finish();
    ASSERT_EQ(pixels_of(by_crew.get()), pixels_of(by_one.get())) << "in round " << round;
  }
}

/// Between rounds of bands, with none to a few tasks in each, and on a crew that has drawn.
TEST(ACrew, RunsEverySharedTaskOnceAndReturnsWhenAllHaveRun) {
  Surface pixels = make_surface(CAIRO_FORMAT_RGB24, {width, height});
  Crew crew(4);
  std::vector<Sheet> sheets = sheets_on(pixels.get(), crew);
  for (int round = 0; round < 300; ++round) {
    std::vector<int> runs(round % 7);
    std::vector<std::function<void()>> tasks;
    for (int& run : runs) tasks.emplace_back([&run] { ++run; });
    crew.share(tasks);
    EXPECT_EQ(std::ranges::count(runs, 1), runs.size()) << "in round " << round;
    if (round % 3 == 0) {
      std::deque<Band> bands;
      crew.start(2);
      draw(bands.emplace_back(Rect{0, 0, width, height / 2}), round, nullptr);
      hand_over(crew, bands, sheets);
      draw(bands.emplace_back(Rect{0, height / 2, width, height / 2}), round, nullptr);
      hand_over(crew, bands, sheets);
      crew.finish();
    }
  }
}

TEST(ACrew, DrawsPicturesAndTextsSideBySideAsOneThreadDrawsThem) {
  ScratchFolder scratch{"pictures"};
  for (int i = 0; i < 8; ++i) {
    scratch.write("pictures/" + std::to_string(i) + ".svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><circle cx="4" )"
                  R"(cy="4" r=")" +
                      std::to_string(1 + i * 0.4) + R"(" fill="#c0f"/></svg>)");
  }
  const Folder folder(scratch.root());
  Crew crew(4);
  Rasters side_by_side(folder, 1 << 24);
  Rasters one_by_one(folder, 1 << 24);
  std::vector<Rasters::Wanted> wanted;
  for (int i = 0; i < 8; ++i) wanted.push_back({std::to_string(i), {90.0 + i, 70}});
  // Each typeface draws its own lines, and one line may be wanted twice.
  Typeface regular(folder, "Andika-Regular.ttf");
  Typeface bold(folder, "Andika-Bold.ttf");
  std::vector<Rasters::WantedText> texts;
  for (Typeface* typeface : {&regular, &bold}) {
    for (const char* words : {"Get out", "of bed.", "Get out", "It’s morning.”"}) {
      for (const double size : {24.0, 80.5}) texts.push_back({words, typeface, size});
    }
  }
  side_by_side.make(wanted, texts, [&](auto tasks) { crew.share(tasks); });
  const std::size_t made = side_by_side.bytes();
  for (const auto& [name, size] : wanted) {
    EXPECT_TRUE(side_by_side.has_picture(name, size));
    EXPECT_EQ(every_pixel(side_by_side.picture(name, size).surface.get()),
              every_pixel(one_by_one.picture(name, size).surface.get()))
        << name;
  }
  for (const auto& [words, typeface, size] : texts) {
    EXPECT_TRUE(side_by_side.has_text(words, *typeface, size));
    EXPECT_EQ(every_pixel(side_by_side.text(words, *typeface, size).surface.get()),
              every_pixel(one_by_one.text(words, *typeface, size).surface.get()))
        << words;
  }
  EXPECT_EQ(side_by_side.bytes(), made);
  EXPECT_EQ(one_by_one.bytes(), made);
}

}  // namespace
}  // namespace tolva::testing
