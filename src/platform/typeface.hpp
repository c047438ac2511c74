// One weight of the course's typeface: how wide its letters are, and how they look.
// There is no hinting, kerning or ligature, so widths add up and are the same on every screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  /// The coverage of one letter at one size, in pixels from its pen.
  struct Letter {
    int left;
    int top;
    int width;
    int height;
    std::vector<unsigned char> coverage;
  };

  const Glyph& glyph(char32_t character);
  const Letter& letter_of(char32_t character, double size, int phase);
  /// Adds the letter's coverage to rows of coverage, with its top left corner at that pixel.
  static void add(const Letter& letter, int left, int top, unsigned char* rows,
                  std::ptrdiff_t stride, int width, int height);

  std::unique_ptr<Face> face_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, Letter> letters_;
  std::size_t letter_bytes_ = 0;
};

}  // namespace tolva
