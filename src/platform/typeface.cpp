/*
 * Turns UTF-8 words into rasters of coverage by way of two caches. Measuring and drawing both walk
 * the text a character at a time and add up advances, kept per em so that one entry serves every
 * size. Drawing first finds the box around the letters, then adds each one's kept coverage to a
 * surface of that size, and has FreeType render just those not kept yet. Without a font every
 * glyph stays empty.
 */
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
  // `text` must not be empty. The lead byte goes whatever it is, so a caller's loop comes to an
  // end.
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return 0;
  // Two bytes leave five bits of the lead, three leave four, four leave three. C3 A9 gives 3, then
  // 3 << 6 | 0x29 = 0xE9.
  char32_t character = lead & (0x7fU >> length);
  for (int taken = 1; taken < length; ++taken) {
    // A byte that does not continue the character stays in `text`, to be read as the next one's
    // lead.
    if (text.empty() || (text.front() & 0xc0) != 0x80) return 0;
    character = character << 6 | (text.front() & 0x3f);
    text.remove_prefix(1);
  }
  return character <= 0x10ffff ? character : 0;
}

/// Where a letter is drawn: rows of bytes of coverage, which FreeType counts upwards.
struct Coverage {
  unsigned char* data;
  std::ptrdiff_t stride;
  int width;
  int height;
};

/// Adds one row of a letter.
void add_spans(int y, int count, const FT_Span* spans, void* to) {
  const auto* room = static_cast<const Coverage*>(to);
  // FreeType's row 0 is the lowest: in a room 10 high it lands in row 9. Spans are not checked
  // against the room here, since the clip box in `draw` keeps them inside.
  unsigned char* row = room->data + (room->height - 1 - y) * room->stride;
  for (const FT_Span& span : std::span(spans, count)) {
    for (unsigned char& pixel : std::span(row + span.x, span.len)) {
      pixel = std::min(pixel + span.coverage, 255);
    }
  }
}

/// A letter is drawn once for each size and each quarter of a pixel that it may start at, which
/// the eye cannot tell from where it really starts.
constexpr int phases = 4;
/// The letters kept, in bytes: a few lessons' worth.
constexpr std::size_t most_letter_bytes = std::size_t{2} << 20;

}  // namespace

struct Typeface::Face {
  // Declared before the font and so destroyed after it: a face must be done with before its
  // library.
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

  /// With its pen at `at`, counted down from the top. FreeType fills a letter's outline several
  /// times as quickly as Cairo does.
  void draw(char32_t character, double size, Point at, const Coverage& room) const {
    FT_GlyphSlot letter = load(character);
    if (letter == nullptr) return;
    constexpr double steps_in_a_pixel = 64;
    const double unit = size / font->units_per_EM;
    for (FT_Vector& point : std::span(letter->outline.points, letter->outline.n_points)) {
      // Overwrites the slot's own outline, which the next load fills afresh. In a room 12 high, a
      // pen 9 down puts the baseline 3 pixels from the bottom, or 192 steps.
      point = {std::lround((at.x + point.x * unit) * steps_in_a_pixel),
               std::lround((room.height - at.y + point.y * unit) * steps_in_a_pixel)};
    }
    FT_Raster_Params how{.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP,
                         .gray_spans = add_spans,
                         .user = const_cast<Coverage*>(&room),
                         .clip_box = {0, 0, room.width, room.height}};
    FT_Outline_Render(library.get(), &letter->outline, &how);
  }
};

Typeface::Typeface(const Folder& folder, std::string_view file) {
  if (const auto own = folder.find("fonts/" + std::string(file))) face_ = Face::open(*own);
  // Also reached when the folder has the file but it cannot be opened. If this fails too, `face_`
  // stays null.
  if (!face_) face_ = Face::open(std::filesystem::path(system_fonts) / file);
}

Typeface::~Typeface() = default;

const Typeface::Glyph& Typeface::glyph(char32_t character) {
  const auto [known, is_new] = glyphs_.try_emplace(character);
  // Failures keep their empty entry and are not tried again. Characters below a space, among them
  // the 0 of bad UTF-8, take no room.
  if (!is_new || !face_ || character < ' ') return known->second;
  FT_GlyphSlot letter = face_->load(character);
  if (letter == nullptr) return known->second;
  const FT_Glyph_Metrics& metrics = letter->metrics;
  const double unit = 1.0 / face_->font->units_per_EM;
  // Bearings count up from the baseline, boxes down: a top 700 of 1000 units up becomes -0.7.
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
    // `letter_of` uses `face_` unchecked, so only letters with a box, which takes a font, may get
    // there.
    if (!letter.box.empty()) letters.emplace_back(character, pen);
    box = box | Transform{{size, 0}, {0, size}, pen}(letter.box);
    pen.x += letter.advance * size;
  }
  box = whole(box);
  Surface surface = make_surface(CAIRO_FORMAT_A8, box.size());
  if (!surface) return {};
  const Coverage room{
      cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_stride(surface.get()),
      cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get())};
  for (const auto& [character, pen] : letters) {
    const Point at = pen - box.origin();
    double left = std::floor(at.x);
    // A pen at 7.3 gives phase 1 of pixel 7; at 7.9 it rounds to 4, which is phase 0 of pixel 8.
    const double phase = std::round((at.x - left) * phases);
    const Letter& letter = letter_of(character, size, static_cast<int>(phase) % phases);
    if (phase == phases) ++left;
    add(letter, static_cast<int>(left) + letter.left,
        static_cast<int>(std::round(at.y)) + letter.top, room.data, room.stride, room.width,
        room.height);
  }
  cairo_surface_mark_dirty(surface.get());
  return {std::move(surface), box.origin()};
}

// The reference holds until the next call, which may empty the cache.
const Typeface::Letter& Typeface::letter_of(char32_t character, double size, int phase) {
  // The character takes the low 21 bits, the phase the next two, and the size in 64ths starts at
  // bit 24. Sizes that round alike share their letters.
  const auto key = static_cast<std::uint64_t>(std::llround(size * 64)) << 24 |
                   static_cast<std::uint64_t>(phase) << 21 | character;
  const auto [known, is_new] = letters_.try_emplace(key);
  if (!is_new) return known->second;
  // A pixel more all round, for the shading at the edges.
  const Rect box = Transform{{size, 0}, {0, size}, {phase * 1.0 / phases, 0}}(glyph(character).box);
  const Rect reach = whole(box).inset(-1);
  Letter& letter = known->second;
  letter = {static_cast<int>(reach.x),
            static_cast<int>(reach.y),
            static_cast<int>(reach.width),
            static_cast<int>(reach.height),
            {}};
  letter.coverage.resize(static_cast<std::size_t>(letter.width) * letter.height);
  const Coverage room{letter.coverage.data(), letter.width, letter.width, letter.height};
  face_->draw(character, size, Point{phase * 1.0 / phases, 0} - reach.origin(), room);
  letter_bytes_ += letter.coverage.size();
  if (letter_bytes_ > most_letter_bytes) {
    // Clearing would destroy the letter in hand, so it is moved out first and put back as the only
    // one.
    Letter kept = std::move(letter);
    letters_.clear();
    letter_bytes_ = kept.coverage.size();
    return letters_[key] = std::move(kept);
  }
  return letter;
}

void Typeface::add(const Letter& letter, int left, int top, unsigned char* rows,
                   std::ptrdiff_t stride, int width, int height) {
  // Cuts the letter to the target: 10 wide at left -2, it starts from its column 2; at left 95 of
  // 100, it stops before column 5. Wholly outside, the ranges are empty.
  const int first_row = std::max(0, -top);
  const int last_row = std::min(letter.height, height - top);
  const int first_column = std::max(0, -left);
  const int last_column = std::min(letter.width, width - left);
  for (int y = first_row; y < last_row; ++y) {
    const unsigned char* from = letter.coverage.data() + std::ptrdiff_t{y} * letter.width;
    unsigned char* to = rows + (top + y) * stride + left;
    for (int x = first_column; x < last_column; ++x) to[x] = std::min(to[x] + from[x], 255);
  }
}

}  // namespace tolva
