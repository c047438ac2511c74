// One weight of the course's typeface: how wide its letters are, and how they look.
// There is no hinting, kerning or ligature, so widths add up and are the same on every screen.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "timeline/folder.hpp"
#include "timeline/geometry.hpp"

namespace tolva {

struct Raster;

class Typeface {
 public:
  /// Opens a file such as "Andika-Bold.ttf" in the folder's fonts/, or else the system's copy.
  Typeface(const Folder& folder, std::string_view file);
  ~Typeface();

  // Both take UTF-8, and pass over bytes that are not.
  double width(std::string_view words, double size);
  /// To be laid at the left end of its baseline. It has no colour.
  Raster draw(std::string_view words, double size);

 private:
  struct Face;
  /// As in a font of size 1.
  struct Glyph {
    double advance = 0;
    Rect box;
  };

  const Glyph& glyph(char32_t character);

  std::unique_ptr<Face> face_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace tolva
