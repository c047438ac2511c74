// An Ogg Theora video, decoded one frame after another as it is shown.
#pragma once

#include <filesystem>

#include "platform/sheet.hpp"

namespace tolva {

class Film {
 public:
  explicit Film(std::filesystem::path file);
  ~Film();

  const std::filesystem::path& file() const { return file_; }
  /// The picture of a frame counted from 0, or the last there is; null if the file is no film.
  /// It is good until the next call. An earlier frame means starting again from the beginning.
  cairo_surface_t* frame(int number);

 private:
  class Decoder;

  std::filesystem::path file_;
  std::unique_ptr<Decoder> decoder_;
  int shown_ = -1;
  Surface picture_;
};

}  // namespace tolva
