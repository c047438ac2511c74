#include "platform/film.hpp"

#include <theora/theoradec.h>

#include <fstream>
#include <span>

#include "platform/sanitizers.hpp"
#if TOLVA_UNDER_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace tolva {
namespace {

/// Twice the course's own films, which are 1024 x 576: a larger frame would take long to decode.
constexpr ogg_uint32_t longest_side = 2048;
/// What is read in search of one packet before the film is given up as damaged. The course's
/// largest packet has 52 KB, and a page of Ogg has at most 64 KB.
constexpr std::size_t longest_search = std::size_t{1024} * 1024;

// The two loops below touch every pixel of every frame. Under AddressSanitizer, its checks of every
// byte, with the fuzzers' counters, made them half of the time of a rough-files test, so they go
// unwatched there, and `watch` checks the whole of each row that they read or write, once, before.
// They only add and shift bytes, which cannot overflow.
#if defined(__clang__)
#define TOLVA_UNWATCHED __attribute__((no_sanitize("address", "undefined", "coverage")))
#else
#define TOLVA_UNWATCHED __attribute__((no_sanitize("address", "undefined")))
#endif

/// Under AddressSanitizer, the bytes that an unwatched loop is about to touch: the first of them
/// that it may not touch is read here, and reported as the loop would have reported it.
void watch([[maybe_unused]] const void* begin, [[maybe_unused]] std::size_t bytes) {
#if TOLVA_UNDER_ADDRESS_SANITIZER
  if (const void* bad = __asan_region_is_poisoned(const_cast<void*>(begin), bytes)) {
    static_cast<void>(*static_cast<const volatile unsigned char*>(bad));
  }
#endif
}

/// A part of a pixel's colour, from its sixteen-bit sum, as a byte. Unwatched as the loop that
/// calls it, so that it may be inlined there; the loops, too, call nothing that is watched.
TOLVA_UNWATCHED std::uint32_t colour_byte(std::int16_t value) {
  const int shifted = value >> 5;
  return shifted < 0 ? 0 : shifted > 255 ? 255 : shifted;
}

/// One row, from the studio-range colours of ITU-R BT.601. It is written in sixteen-bit numbers and
/// without a branch so that the compiler can work on eight pixels at once.
TOLVA_UNWATCHED void to_rgb(const unsigned char* luma, const unsigned char* blue,
                            const unsigned char* red, std::span<std::uint32_t> pixels) {
  std::uint32_t* const out = pixels.data();
  const std::size_t width = pixels.size();
  for (std::size_t x = 0; x < width; ++x) {
    const std::int16_t y = (149 * luma[x] >> 2) - 580;
    const std::int16_t b = blue[x] - 128;
    const std::int16_t r = red[x] - 128;
    out[x] = 0xff000000U | colour_byte(y + 51 * r) << 16 |
             colour_byte(y - (25 * b >> 1) - 26 * r) << 8 | colour_byte(y + (129 * b >> 1));
  }
}

/// A row of a plane of colour, which may have only one sample for every two pixels.
TOLVA_UNWATCHED void widen(const unsigned char* row, bool is_halved,
                           std::span<unsigned char> wide) {
  if (!is_halved) return void(std::copy_n(row, wide.size(), wide.begin()));
  unsigned char* const out = wide.data();
  const std::size_t width = wide.size() / 2;
  for (std::size_t x = 0; x < width; ++x) out[2 * x] = out[2 * x + 1] = row[x];
}

/// The packets of the Theora stream in an Ogg file.
class Packets {
 public:
  explicit Packets(const std::filesystem::path& file) : file_(file, std::ios::binary) {
    ogg_sync_init(&pages_);
  }
  Packets(const Packets&) = delete;
  Packets& operator=(const Packets&) = delete;
  ~Packets() {
    ogg_stream_clear(&stream_);
    ogg_sync_clear(&pages_);
  }

  bool next(ogg_packet& packet) {
    for (searched_ = 0; !has_stream_ || ogg_stream_packetout(&stream_, &packet) != 1;) {
      ogg_page page;
      if (!next(page)) return false;
      if (!has_stream_ && opens_video(page)) {
        has_stream_ = ogg_stream_init(&stream_, ogg_page_serialno(&page)) == 0;
      }
      if (has_stream_) ogg_stream_pagein(&stream_, &page);  // It refuses those of other streams.
    }
    return true;
  }

 private:
  static bool opens_video(const ogg_page& page) {
    const std::string_view body(reinterpret_cast<const char*>(page.body), page.body_len);
    return body.starts_with("\x80theora");
  }

  bool next(ogg_page& page) {
    constexpr int chunk = 16384;
    while (ogg_sync_pageout(&pages_, &page) != 1) {
      char* room = searched_ < longest_search ? ogg_sync_buffer(&pages_, chunk) : nullptr;
      if (room == nullptr || file_.read(room, chunk).gcount() == 0) return false;
      ogg_sync_wrote(&pages_, file_.gcount());
      searched_ += file_.gcount();
    }
    return true;
  }

  std::ifstream file_;
  ogg_sync_state pages_{};
  ogg_stream_state stream_{};
  bool has_stream_ = false;
  std::size_t searched_ = 0;  // Bytes read in search of the packet that is wanted.
};

/// Resizes the picture smoothly to `size` in `fitted`, which is made anew if it is not of that
/// size; or empties it if the picture is already of that size.
void fit(cairo_surface_t* picture, Size size, Surface& fitted) {
  if (picture == nullptr || size.empty() || size_of(picture) == size) return fitted.reset();
  if (!fitted || size_of(fitted.get()) != size) fitted = make_surface(CAIRO_FORMAT_RGB24, size);
  if (!fitted) return;
  const Handle<cairo_t, cairo_destroy> context(cairo_create(fitted.get()));
  const Size natural = size_of(picture);
  cairo_scale(context.get(), size.width / natural.width, size.height / natural.height);
  cairo_set_source_surface(context.get(), picture, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(context.get()), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_BILINEAR);
  cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(context.get());
}

}  // namespace

class Film::Decoder {
 public:
  explicit Decoder(const std::filesystem::path& file) : packets_(file) {
    th_info_init(&info_);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    int headers = 0;
    ogg_packet packet;
    while (headers < 3 && packets_.next(packet) &&
           th_decode_headerin(&info_, &comment, &setup, &packet) > 0) {
      ++headers;
    }
    if (headers == 3 && std::max(info_.frame_width, info_.frame_height) <= longest_side) {
      context_.reset(th_decode_alloc(&info_, setup));
    }
    th_setup_free(setup);
    th_comment_clear(&comment);
  }

  /// Moves on to the next frame, if there is one.
  bool advance() {
    ogg_packet packet;
    if (!context_ || !packets_.next(packet)) return false;
    if (th_decode_packetin(context_.get(), &packet, nullptr) == 0) has_picture_ = true;
    return true;
  }

  /// Draws the frame into `picture`, which is made on first use.
  void draw(Surface& picture) {
    th_ycbcr_buffer planes;
    if (!has_picture_ || th_decode_ycbcr_out(context_.get(), planes) != 0) return;
    const int width = info_.pic_width;
    const int height = info_.pic_height;
    if (!picture) picture = make_surface(CAIRO_FORMAT_RGB24, {1.0 * width, 1.0 * height});
    if (!picture) return;

    const bool is_halved = planes[1].width < planes[0].width;
    const int down = planes[1].height < planes[0].height ? 1 : 0;
    std::vector<unsigned char> blue(planes[0].width);
    std::vector<unsigned char> red(planes[0].width);
    const auto row = [&](int plane, std::ptrdiff_t y) {
      return planes[plane].data + y * planes[plane].stride;
    };
    const int left = info_.pic_x;
    const int top = info_.pic_y;
    cairo_surface_flush(picture.get());
    auto* pixel = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(picture.get()));
    const std::size_t narrow = is_halved ? blue.size() / 2 : blue.size();
    for (int y = top; y < top + height; ++y) {
      watch(row(1, y >> down), narrow);
      watch(row(2, y >> down), narrow);
      widen(row(1, y >> down), is_halved, blue);
      widen(row(2, y >> down), is_halved, red);
      watch(row(0, y) + left, width);
      watch(&blue[left], width);
      watch(&red[left], width);
      watch(pixel, width * sizeof *pixel);
      to_rgb(row(0, y) + left, &blue[left], &red[left], {pixel, pixel + width});
      pixel += width;
    }
    cairo_surface_mark_dirty(picture.get());
  }

 private:
  Packets packets_;
  th_info info_{};
  Handle<th_dec_ctx, th_decode_free> context_;
  bool has_picture_ = false;
};

Film::Film(std::filesystem::path file)
    : file_(std::move(file)),
      decoder_(std::make_unique<Decoder>(file_)),
      lookahead_([this] { decode_ahead(); }) {}

Film::~Film() {
  {
    const std::lock_guard lock(mutex_);
    is_ended_ = true;
  }
  turn_.notify_all();
}

void Film::decode_ahead() {
  for (std::unique_lock lock(mutex_);;) {
    turn_.wait(lock, [this] { return is_asked_ || is_ended_; });
    if (is_ended_) return;
    const Size size = fitted_;
    lock.unlock();
    // Only this thread touches the decoder and the next frames until it says that it is done.
    const bool has_advanced = decoder_->advance();
    if (has_advanced) {
      decoder_->draw(next_);
      fit(next_.get(), size, next_fitted_);
    }
    lock.lock();
    decoded_ += has_advanced ? 1 : 0;
    has_next_ = has_advanced && next_ != nullptr;
    is_asked_ = false;
    turn_.notify_all();
  }
}

void Film::wait_for_lookahead() {
  std::unique_lock lock(mutex_);
  turn_.wait(lock, [this] { return !is_asked_; });
}

cairo_surface_t* Film::frame(int number, Size size) {
  if (number < 0) return nullptr;
  // Again, for another box of the same repaint: the same picture, and no waiting for the lookahead,
  // even where the film ends before that frame or a damaged one cannot show it.
  if (number != asked_) show(number, size);
  if (picture_ == nullptr || size.empty() || size_of(picture_.get()) == size) return picture_.get();
  if (!fitted_picture_ || size_of(fitted_picture_.get()) != size) {
    fit(picture_.get(), size, fitted_picture_);
  }
  return fitted_picture_.get();
}

void Film::show(int number, Size size) {
  wait_for_lookahead();
  asked_ = number;
  if (number < shown_) {
    decoder_ = std::make_unique<Decoder>(file_);
    picture_.reset();
    next_.reset();
    has_next_ = false;
    shown_ = decoded_ = -1;
  }
  if (has_next_ && number >= decoded_) {
    // The pictures shown so far are drawn over next, rather than made again.
    std::swap(picture_, next_);
    std::swap(fitted_picture_, next_fitted_);
    has_next_ = false;
    shown_ = decoded_;
  }
  if (has_next_) return;
  while (decoded_ < number && decoder_->advance()) ++decoded_;
  if (decoded_ != shown_ && decoded_ <= number) {
    decoder_->draw(picture_);
    fitted_picture_.reset();
    shown_ = decoded_;
  }
  if (decoded_ == shown_) {
    const std::lock_guard lock(mutex_);
    fitted_ = size;
    is_asked_ = true;
    turn_.notify_all();
  }
}

}  // namespace tolva
