// An Ogg Theora video, decoded one frame after another as it is shown. While one frame is shown,
// the next is decoded on a thread of the film's own, which would take a good share of a frame's
// time on the course's.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/sheet.hpp"

namespace tolva {

class Film {
 public:
  explicit Film(std::filesystem::path file);
  ~Film();

  const std::filesystem::path& file() const { return file_; }
  /// The picture of a frame counted from 0, or the last there is; null if the file is no film.
  /// It is good until the next call. An earlier frame means starting again from the beginning.
  /// Given a size in whole pixels, it is smoothly resized to that: the lookahead then resizes the
  /// next frame too, which saves the time of a frame.
  cairo_surface_t* frame(int number, Size size = {});
  /// Of its frames as they are decoded, once one has been shown.
  Size natural_size() const { return picture_ ? size_of(picture_.get()) : Size{}; }
  /// Waits until the lookahead has decoded the frame after the one shown, if it was asked to.
  void wait_for_lookahead();

 private:
  class Decoder;

  void decode_ahead();
  /// Makes that frame the one shown, and asks the lookahead for the next.
  void show(int number, Size size);

  std::filesystem::path file_;
  // The lookahead thread's alone while it is asked to work.
  std::unique_ptr<Decoder> decoder_;
  int decoded_ = -1;     // The frame that the decoder has reached.
  Surface next_;         // That frame, if it is not yet shown.
  Surface next_fitted_;  // And resized to `fitted_`.
  bool has_next_ = false;
  int shown_ = -1;
  int asked_ = -1;  // The frame last asked for, which `picture_` stands for.
  Surface picture_;
  Surface fitted_picture_;  // Of the last size asked for.
  Size fitted_;             // The lookahead's, while it works.
  bool is_asked_ = false;   // The lookahead's turn: it decodes the next frame, then says so.
  bool is_ended_ = false;
  std::mutex mutex_;
  std::condition_variable turn_;
  std::jthread lookahead_;  // Last, so that it goes first.
};

}  // namespace tolva
