// The full-screen window: it shows pixels, with no need of a GPU, and tells what the user does.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>

#include "platform/pixels.hpp"
#include "timeline/geometry.hpp"

namespace tolva {

/// The mouse and the first finger on the screen are one and the same pointer.
struct Input {
  enum class Kind {
    move,
    press,
    release,
    lift,   ///< A release after which there is no pointer, as with a finger.
    leave,  ///< The pointer has left the window.
    escape,
    refresh,  ///< The window has lost its picture, and may have a new size.
    close,
  };
  Kind kind;
  Point pixel;
};

class Window {
 public:
  using Clock = std::chrono::steady_clock;

  /// Throws if there is no screen.
  explicit Window(const char* title);
  ~Window();

  /// All of the window, to be painted on. They are good until this is next called.
  Pixels pixels();
  /// Puts those parts of them on the screen, which may go on after this returns: paint on them
  /// again only once `wait_until_shown` has.
  void show(std::span<const PixelRect> changed);
  void wait_until_shown();
  void show(PixelRect changed) { show(std::span(&changed, 1)); }
  /// Asks the window manager to put it over the desktop's panels, unless it is there already.
  void fill_screen();
  void use_hand_cursor(bool hand);

  /// Sleeps until there is input, or gives nothing at the deadline.
  std::optional<Input> wait_until(Clock::time_point deadline);
  /// Whether the very next input is a move, and is already waiting.
  bool has_move_waiting() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tolva
