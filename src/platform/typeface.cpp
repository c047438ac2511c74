#include "platform/typeface.hpp"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include <bit>
#include <cmath>
#include <span>

#include "platform/sheet.hpp"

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

/// Adds one row of a letter to a surface. FreeType counts rows upwards.
void add_spans(int y, int count, const FT_Span* spans, void* to) {
  auto* surface = static_cast<cairo_surface_t*>(to);
  const std::ptrdiff_t down = cairo_image_surface_get_height(surface) - 1 - y;
  unsigned char* row =
      cairo_image_surface_get_data(surface) + down * cairo_image_surface_get_stride(surface);
  for (const FT_Span& span : std::span(spans, count)) {
    for (unsigned char& pixel : std::span(row + span.x, span.len)) {
      pixel = std::min(pixel + span.coverage, 255);
    }
  }
}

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

  /// In the font's own units, and good until the next call. Null if there is none.
  FT_GlyphSlot load(char32_t character) const {
    return FT_Load_Char(font.get(), character, FT_LOAD_NO_SCALE) == 0 ? font->glyph : nullptr;
  }

  /// FreeType fills a letter's outline several times as quickly as Cairo does.
  void draw(char32_t character, double size, Point at, cairo_surface_t* surface) const {
    FT_GlyphSlot letter = load(character);
    if (letter == nullptr) return;
    constexpr double steps_in_a_pixel = 64;
    const double unit = size / font->units_per_EM;
    const Size room = size_of(surface);
    for (FT_Vector& point : std::span(letter->outline.points, letter->outline.n_points)) {
      point = {std::lround((at.x + point.x * unit) * steps_in_a_pixel),
               std::lround((room.height - at.y + point.y * unit) * steps_in_a_pixel)};
    }
    FT_Raster_Params how{.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP,
                         .gray_spans = add_spans,
                         .user = surface,
                         .clip_box = {0, 0, std::lround(room.width), std::lround(room.height)}};
    FT_Outline_Render(library.get(), &letter->outline, &how);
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
  FT_GlyphSlot letter = face_->load(character);
  if (letter == nullptr) return known->second;
  const FT_Glyph_Metrics& metrics = letter->metrics;
  const double unit = 1.0 / face_->font->units_per_EM;
  return known->second = {metrics.horiAdvance * unit,
                          {metrics.horiBearingX * unit, -metrics.horiBearingY * unit,
                           metrics.width * unit, metrics.height * unit}};
}

double Typeface::width(std::string_view words, double size) {
  double sum = 0;
  while (!words.empty()) sum += glyph(take_character(words)).advance;
  return sum * size;
}

Raster Typeface::draw(std::string_view words, double size) {
  std::vector<std::pair<char32_t, Point>> letters;
  Rect box;
  for (Point pen; !words.empty();) {
    const char32_t character = take_character(words);
    const Glyph& letter = glyph(character);
    if (!letter.box.empty()) letters.emplace_back(character, pen);
    box = box | Transform{{size, 0}, {0, size}, pen}(letter.box);
    pen.x += letter.advance * size;
  }
  box = whole(box);
  Surface surface = make_surface(CAIRO_FORMAT_A8, box.size());
  if (!surface) return {};
  for (const auto& [character, pen] : letters) {
    face_->draw(character, size, pen - box.origin(), surface.get());
  }
  cairo_surface_mark_dirty(surface.get());
  return {std::move(surface), box.origin()};
}

}  // namespace tolva
