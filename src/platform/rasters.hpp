// Pictures and lines of text, drawn once at the screen's resolution and kept while there is room.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sheet.hpp"
#include "platform/typeface.hpp"

namespace tolva {

/// All sizes are in pixels. A raster is good until the next one is asked for.
class Rasters {
 public:
  Rasters(const Folder& folder, std::size_t byte_budget);

  /// Drawn at the middle of its box.
  const Raster& picture(std::string_view name, Size size);
  /// The part of a square box that the picture covers, as a Ruler tells it. Found once a name.
  Rect drawn_part(std::string_view name);
  /// Its element with the id "plate", a rect, as a Ruler tells it. Found once a name.
  std::optional<Rect> plate(std::string_view name);
  /// A picture that `picture` is about to be asked for.
  struct Wanted {
    std::string name;
    Size size;
  };
  /// A line of text that `text` is about to be asked for.
  struct WantedText {
    std::string words;
    Typeface* typeface;
    double size;
  };
  /// Runs each of the tasks given it at once, and returns when all have run.
  using Share = std::function<void(std::span<const std::function<void()>> tasks)>;
  /// Draws those of the pictures that are not kept yet, side by side, for as many of them as
  /// there is room for besides what is kept; and those of the texts, each typeface's one after
  /// another, as a typeface draws one letter at a time.
  void make(std::span<const Wanted> pictures, std::span<const WantedText> texts,
            const Share& share);
  /// Whether that has been drawn and kept, so that asking for it would cost nothing.
  bool has_picture(std::string_view name, Size size) const;
  bool has_figure(std::string_view key, Size size) const;
  bool has_text(std::string_view words, const Typeface& typeface, double size) const;
  /// Drawn at the left end of its baseline. It has no colour.
  const Raster& text(std::string_view words, Typeface& typeface, double size);
  /// The pixels of a kept figure: whatever `draw` makes of that size, from its top left corner,
  /// held under `key`.
  const Raster& figure(std::string_view key, Size size, const std::function<Raster()>& draw);
  std::size_t bytes() const { return bytes_; }
  /// Leaves that many bytes of the budget to pixels that are kept elsewhere, such as a film's
  /// frames, so that the peak of memory does not depend on what happened to be kept here.
  void leave_room(std::size_t bytes);

 private:
  /// The name, the words or the key; the typeface of a text, `&figure_kind` for a kept figure's
  /// pixels, or null for a picture; and the width and height.
  using Key = std::tuple<std::string, const void*, double, double>;
  static constexpr char figure_kind = 0;
  struct Entry {
    Key key;
    Raster raster;
    std::size_t bytes;
  };

  /// Draws it unless it is kept, with room made for about that many bytes.
  const Raster& recall_or(const Key& key, std::size_t expected_bytes, const auto& draw);
  /// Forgets the longest unused until that many more bytes fit.
  void make_room(std::size_t bytes);
  std::optional<std::string> read_picture(std::string_view name) const;
  static Key picture_key(std::string_view name, Size size);
  static Key figure_key(std::string_view key, Size size);
  static Key text_key(std::string_view words, const Typeface& typeface, double size);
  void hold(Key key, Raster raster);

  const Folder& folder_;
  std::map<std::string, Rect, std::less<>> drawn_parts_;
  std::map<std::string, std::optional<Rect>, std::less<>> plates_;
  std::size_t budget_;
  std::size_t left_for_others_ = 0;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // The most recently used first.
  std::map<Key, std::list<Entry>::iterator> index_;
  const Raster nothing_{};
};

}  // namespace tolva
