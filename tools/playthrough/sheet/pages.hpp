// Contact sheets: small pictures with captions, twelve to a page.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolva::playthrough {

struct Tile {
  static constexpr int width = 640;
  static constexpr int height = 360;

  std::string caption;
  std::vector<std::uint32_t> pixels;
};

/// Writes STEM.png, STEM-2.png and so on in place of any older pages, and gives their paths.
std::vector<std::filesystem::path> write_pages(const std::vector<Tile>& tiles,
                                               const std::filesystem::path& directory,
                                               const std::string& stem);

}  // namespace tolva::playthrough
