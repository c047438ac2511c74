#include "content/film_encoder.hpp"

#include <theora/theoraenc.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/handle.hpp"
#include "timeline/clip.hpp"

namespace tolva::content {
namespace {

constexpr int quality = 56;  // Of 63. Any less, and the edges of letters begin to ring.

/// One plane of ITU-R BT.601 in its studio range. The weights are in 256ths.
struct Formula {
  int red;
  int green;
  int blue;
  int offset;
  int step;  ///< How many pixels, either way, make one sample.
};
constexpr std::array<Formula, 3> formulas{
    {{66, 129, 25, 16, 1}, {-38, -74, 112, 128, 2}, {112, -94, -18, 128, 2}}};

/// The format codes a frame in blocks of this many pixels each way.
constexpr int block = 16;

int in_whole_blocks(int pixels) {
  return (pixels + block - 1) / block * block;
}

/// One plane of a frame of whole blocks, with the picture's last row and column drawn out to fill
/// it.
std::vector<unsigned char> plane_of(Pixels pixels, int width, int height, Formula formula) {
  const auto [red, green, blue, offset, step] = formula;
  std::vector<unsigned char> plane;
  plane.reserve(static_cast<std::size_t>(in_whole_blocks(width)) * in_whole_blocks(height));
  for (int y = 0; y < in_whole_blocks(height); y += step) {
    for (int x = 0; x < in_whole_blocks(width); x += step) {
      int sum = 0;
      for (int i = 0; i < step * step; ++i) {
        const auto rgb = static_cast<int>(
            pixels.rgb(std::min(x + i % step, width - 1), std::min(y + i / step, height - 1)));
        sum += red * (rgb >> 16) + green * (rgb >> 8 & 0xff) + blue * (rgb & 0xff);
      }
      plane.push_back(offset + ((sum / (step * step) + 128) >> 8));
    }
  }
  return plane;
}

}  // namespace

struct FilmEncoder::Codec {
  Codec() { ogg_stream_init(&stream, 1); }
  ~Codec() { ogg_stream_clear(&stream); }

  ogg_stream_state stream{};
  Handle<th_enc_ctx, th_encode_free> encoder;
};

FilmEncoder::FilmEncoder(int width, int height)
    : width_(width), height_(height), codec_(std::make_unique<Codec>()) {
  th_info info;
  th_info_init(&info);
  info.frame_width = in_whole_blocks(width);
  info.frame_height = in_whole_blocks(height);
  info.pic_width = width;
  info.pic_height = height;
  info.fps_numerator = frames_per_second;
  info.fps_denominator = 1;
  info.quality = quality;
  codec_->encoder.reset(th_encode_alloc(&info));
  if (!codec_->encoder) throw std::runtime_error("a film cannot have that size");

  // The format wants the first header on a page of its own, and the frames on a fresh one.
  th_comment comment{};
  for (ogg_packet packet; th_encode_flushheader(codec_->encoder.get(), &comment, &packet) > 0;) {
    ogg_stream_packetin(&codec_->stream, &packet);
    write_pages(true);
  }
}

FilmEncoder::~FilmEncoder() = default;

void FilmEncoder::add(Pixels pixels, bool is_last) {
  std::array<std::vector<unsigned char>, formulas.size()> samples;
  th_ycbcr_buffer planes;
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    samples[i] = plane_of(pixels, width_, height_, formulas[i]);
    const int across = in_whole_blocks(width_) / formulas[i].step;
    planes[i] = {across, in_whole_blocks(height_) / formulas[i].step, across, samples[i].data()};
  }
  th_encode_ycbcr_in(codec_->encoder.get(), planes);
  for (ogg_packet packet; th_encode_packetout(codec_->encoder.get(), is_last, &packet) > 0;) {
    ogg_stream_packetin(&codec_->stream, &packet);
  }
  write_pages(is_last);
}

void FilmEncoder::write_pages(bool all) {
  const auto next_page = all ? ogg_stream_flush : ogg_stream_pageout;
  for (ogg_page page; next_page(&codec_->stream, &page) != 0;) {
    file_.append(page.header, page.header + page.header_len);
    file_.append(page.body, page.body + page.body_len);
  }
}

}  // namespace tolva::content
