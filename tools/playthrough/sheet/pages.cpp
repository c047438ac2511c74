/*
 * Cuts the tiles into pages, draws each page in memory with cairo and writes it as a PNG.
 * `write_pages` chooses the names and removes older pages first, `write_page` fits the surface to
 * its tiles, and `draw` puts one picture under its caption. A page that cannot be written throws,
 * which ends the run of pages there.
 */
#include "playthrough/sheet/pages.hpp"

#include <cairo.h>

#include <memory>
#include <span>

namespace tolva::playthrough {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t columns = 3;
constexpr std::size_t tiles_a_page = 12;
constexpr int gutter = 8;
constexpr int caption_height = 28;
constexpr int cell_width = Tile::width + gutter;
constexpr int cell_height = Tile::height + caption_height;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Pencil = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Takes the tile by value, as cairo wants bytes it may write to. The surface uses those bytes
// without copying them, so `pixels` must hold Tile::width * Tile::height values and outlive it.
void draw(cairo_t* pencil, Tile tile, double x, double y) {
  const Surface picture(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(tile.pixels.data()),
                                          CAIRO_FORMAT_RGB24, Tile::width, Tile::height,
                                          Tile::width * sizeof(std::uint32_t)),
      cairo_surface_destroy);
  cairo_set_source_surface(pencil, picture.get(), x, y + caption_height);
  cairo_paint(pencil);
  // A new source also makes the pencil let go of the picture, whose pixels end with this call.
  cairo_set_source_rgb(pencil, 1, 1, 1);
  cairo_move_to(pencil, x + 2, y + caption_height - 6);
  cairo_show_text(pencil, tile.caption.c_str());
}

void write_page(std::span<const Tile> tiles, const fs::path& file) {
  const auto across = static_cast<int>(std::min(columns, tiles.size()));
  // Rounds up: 5 tiles need (5 + 2) / 3 = 2 rows. `write_pages` gives at least one tile, so
  // `across` is not zero in the division below.
  const auto down = static_cast<int>((tiles.size() + columns - 1) / columns);
  const Surface page(cairo_image_surface_create(CAIRO_FORMAT_RGB24, across * cell_width + gutter,
                                                down * cell_height + gutter),
                     cairo_surface_destroy);
  const Pencil pencil(cairo_create(page.get()), cairo_destroy);
  cairo_set_source_rgb(pencil.get(), 0.25, 0.25, 0.25);
  cairo_paint(pencil.get());
  cairo_select_font_face(pencil.get(), "Andika", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(pencil.get(), 20);
  for (int i = 0; i < std::ssize(tiles); ++i) {
    const auto [row, column] = std::div(i, across);
    draw(pencil.get(), tiles[i], gutter + column * cell_width, row * cell_height);
  }
  if (cairo_surface_write_to_png(page.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

}  // namespace

std::vector<fs::path> write_pages(const std::vector<Tile>& tiles, const fs::path& directory,
                                  const std::string& stem) {
  const auto file_of = [&](std::size_t page) {
    return directory / (stem + (page == 0 ? "" : "-" + std::to_string(page + 1)) + ".png");
  };
  fs::create_directories(directory);
  // Stops at the first name that is not there, so three old pages replaced by one leave no stale
  // second or third.
  for (std::size_t old = 0; fs::remove(file_of(old));) ++old;

  std::vector<fs::path> files;
  for (std::span left(tiles); !left.empty();) {
    const std::size_t count = std::min(tiles_a_page, left.size());
    write_page(left.first(count), files.emplace_back(file_of(files.size())));
    left = left.subspan(count);
  }
  return files;
}

}  // namespace tolva::playthrough
