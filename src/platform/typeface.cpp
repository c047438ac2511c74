#include "platform/typeface.hpp"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include <bit>
#include <utility>

#include "platform/handle.hpp"

namespace tolva {
namespace {

constexpr std::string_view system_fonts = "/usr/share/fonts/truetype/andika";

/// Takes one character off the front of `text`. Gives 0 for bytes that are not UTF-8.
char32_t take_character(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return 0;
  char32_t character = lead & (0x7fU >> length);
  for (int taken = 1; taken < length; ++taken) {
    if (text.empty() || (text.front() & 0xc0) != 0x80) return 0;
    character = character << 6 | (text.front() & 0x3f);
    text.remove_prefix(1);
  }
  return character <= 0x10ffff ? character : 0;
}

/// Turns FreeType's outlines, which run upwards in the font's own units, into a Path.
struct Tracer {
  double unit;
  Path path;
  Point pen;

  Point at(const FT_Vector* point) const { return {point->x * unit, -point->y * unit}; }

  static int move(const FT_Vector* to, void* tracer) {
    auto& self = *static_cast<Tracer*>(tracer);
    self.path.move_to(self.pen = self.at(to));
    return 0;
  }
  static int line(const FT_Vector* to, void* tracer) {
    auto& self = *static_cast<Tracer*>(tracer);
    self.path.line_to(self.pen = self.at(to));
    return 0;
  }
  static int conic(const FT_Vector* handle, const FT_Vector* to, void* tracer) {
    auto& self = *static_cast<Tracer*>(tracer);
    const auto towards_handle = [&](Point end) { return end + (self.at(handle) - end) * (2. / 3); };
    const Point from = std::exchange(self.pen, self.at(to));
    self.path.curve_to(towards_handle(from), towards_handle(self.pen), self.pen);
    return 0;
  }
  static int cubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to,
                   void* tracer) {
    auto& self = *static_cast<Tracer*>(tracer);
    self.path.curve_to(self.at(first), self.at(second), self.pen = self.at(to));
    return 0;
  }
};

}  // namespace

struct Typeface::Face {
  Handle<FT_LibraryRec_, FT_Done_FreeType> library;
  Handle<FT_FaceRec_, FT_Done_Face> font;

  static std::unique_ptr<Face> open(const std::filesystem::path& file) {
    auto face = std::make_unique<Face>();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    face->library.reset(library);
    FT_Face font = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &font) != 0) return nullptr;
    face->font.reset(font);
    return FT_IS_SCALABLE(font) ? std::move(face) : nullptr;
  }
};

Typeface::Typeface(const Folder& folder, std::string_view file) {
  if (const auto own = folder.find("fonts/" + std::string(file))) face_ = Face::open(*own);
  if (!face_) face_ = Face::open(std::filesystem::path(system_fonts) / file);
}

Typeface::~Typeface() = default;

const Typeface::Glyph& Typeface::glyph(char32_t character) {
  const auto [known, is_new] = glyphs_.try_emplace(character);
  if (!is_new || !face_ || character < ' ') return known->second;
  FT_Face font = face_->font.get();
  if (FT_Load_Char(font, character, FT_LOAD_NO_SCALE) != 0) return known->second;

  static constexpr FT_Outline_Funcs steps{Tracer::move, Tracer::line, Tracer::conic, Tracer::cubic};
  Tracer tracer{.unit = 1.0 / font->units_per_EM};
  FT_Outline_Decompose(&font->glyph->outline, &steps, &tracer);
  return known->second = {font->glyph->metrics.horiAdvance * tracer.unit, std::move(tracer.path)};
}

double Typeface::width(std::string_view words, double size) {
  double sum = 0;
  while (!words.empty()) sum += glyph(take_character(words)).advance;
  return sum * size;
}

Path Typeface::outline(std::string_view words, double size) {
  Path line;
  for (Point pen; !words.empty();) {
    const Glyph& letter = glyph(take_character(words));
    for (Path::Step step : letter.outline.steps) {
      for (Point& point : step.points) point = (pen + point) * size;
      line.steps.push_back(step);
    }
    pen.x += letter.advance;
  }
  return line;
}

}  // namespace tolva
