// The pixels of each group that is painted as one, for the frames of its motion: several figures
// that grow, turn or fade together are drawn once, upright, and laid down in each pose. They are
// kept from one repaint to the next, and the pixels of a group that is over serve the next.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/sheet.hpp"

namespace tolva {

struct Groups {
  struct Drawn {
    Raster raster;  // Null if the group cannot be drawn as one.
    bool is_used = false;
  };
  std::unordered_map<std::uint64_t, Drawn> drawn;
  std::size_t bytes = 0;  // Theirs, and the spare's.
  /// The pixels of a group that is over, for the next. New pages cost the system some fifty times
  /// what clearing these does: a millisecond for those of a card.
  Surface spare;

  /// Cleared pixels of that size, in the spare's if it is large enough; null if there is no room.
  Surface take(Size size, std::size_t most_bytes);

  /// Forgets those that were not painted since the last time, but keeps the largest pixels.
  void forget_unused();

 private:
  static constexpr cairo_user_data_key_t whole_key{};
  static void destroy(void* surface) {
    cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
  }
  static std::size_t bytes_of(int width, int height) {
    return std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
  static std::size_t bytes_of(cairo_surface_t* surface) {
    return bytes_of(cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface));
  }
  void drop_spare() {
    if (spare) bytes -= bytes_of(spare.get());
    spare.reset();
  }
};

}  // namespace tolva
