// Turns pictures, one for each tick, into an Ogg Theora file.
#pragma once

#include <memory>
#include <string>

#include "platform/pixels.hpp"

namespace tolva::content {

class FilmEncoder {
 public:
  /// Both sides must be multiples of 16.
  FilmEncoder(int width, int height);
  ~FilmEncoder();

  /// Takes the next frame from the top left of `pixels`.
  void add(Pixels pixels, bool is_last);
  /// Whole once the last frame is in.
  const std::string& file() const { return file_; }

 private:
  struct Codec;

  void write_pages(bool all);

  int width_;
  int height_;
  std::unique_ptr<Codec> codec_;
  std::string file_;
};

}  // namespace tolva::content
