// Pictures and lines of text, drawn once at the screen's resolution and kept while there is room.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "platform/sheet.hpp"
#include "platform/typeface.hpp"

namespace tolva {

/// All sizes are in pixels. A raster is good until the next one is asked for.
class Rasters {
 public:
  Rasters(const Folder& folder, std::size_t byte_budget);

  /// Drawn at the middle of its box.
  const Raster& picture(std::string_view name, Size size);
  /// Drawn at the left end of its baseline. It has no colour.
  const Raster& text(std::string_view words, Typeface& typeface, double size);
  /// Whatever `draw` makes of that size, from its top left corner, kept under `key`.
  const Raster& kept(std::string_view key, Size size, const std::function<Raster()>& draw);
  std::size_t bytes() const { return bytes_; }
  /// Leaves that many bytes of the budget to pixels that are kept elsewhere, such as a film's
  /// frames, so that the peak of memory does not depend on what happened to be kept here.
  void leave_room(std::size_t bytes);

 private:
  /// The name, the words or the key; the typeface of a text, `&kept_kind` for kept pixels, or null
  /// for a picture; and the width and height.
  using Key = std::tuple<std::string, const void*, double, double>;
  static constexpr char kept_kind = 0;
  struct Entry {
    Key key;
    Raster raster;
    std::size_t bytes;
  };

  /// Draws it unless it is kept, with room made for about that many bytes.
  const Raster& recall_or(Key key, std::size_t expected_bytes, const auto& draw);
  /// Forgets the longest unused until that many more bytes fit.
  void make_room(std::size_t bytes);

  const Folder& folder_;
  std::size_t budget_;
  std::size_t left_for_others_ = 0;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // The most recently used first.
  std::map<Key, std::list<Entry>::iterator> index_;
  const Raster nothing_{};
};

}  // namespace tolva
