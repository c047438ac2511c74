#include "platform/window.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/handle.hpp"

namespace tolva {
namespace {

[[noreturn]] void fail() {
  throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
}

/// SDL asks the desktop's message bus to keep the screen awake through a lesson. Where no bus is
/// running, the library it uses would try to launch one for the X display, which outlives the
/// player, and an address that it does not know stops that.
void keep_to_a_running_bus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return;
  // Without the variable, a bus that systemd runs for the user is found by this name.
  std::error_code unknown;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr &&
      std::filesystem::exists(std::filesystem::path(runtime) / "bus", unknown)) {
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

struct Video {
  Video() {
    keep_to_a_running_bus();
    // A finger is reported as the mouse, and only the mouse is listened to: nothing comes twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Left to itself, SDL settles for a window that nobody can see.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail();
    // X takes plain pixels. Loading OpenGL just to copy them would be slow to start, and large.
    if (SDL_GetCurrentVideoDriver() == std::string("x11")) {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;
  ~Video() { SDL_Quit(); }
};

Point middle_of_pixel(int x, int y) {
  return {x + 0.5, y + 0.5};
}

std::optional<Input> input_from(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return std::nullopt;
  const Point pixel = middle_of_pixel(button.x, button.y);
  if (button.state == SDL_PRESSED) return Input{Input::Kind::press, pixel};
  return Input{button.which == SDL_TOUCH_MOUSEID ? Input::Kind::lift : Input::Kind::release, pixel};
}

std::optional<Input> input_from(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return Input{Input::Kind::refresh};
    case SDL_WINDOWEVENT_LEAVE:
      // Whatever is being dragged stays where it is.
      if (SDL_GetMouseState(nullptr, nullptr) != 0) return std::nullopt;
      return Input{Input::Kind::leave};
    default:
      return std::nullopt;
  }
}

std::optional<Input> input_from(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return Input{Input::Kind::move, middle_of_pixel(event.motion.x, event.motion.y)};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return input_from(event.button);
    case SDL_KEYDOWN:
      if (event.key.keysym.sym != SDLK_ESCAPE || event.key.repeat != 0) return std::nullopt;
      return Input{Input::Kind::escape};
    case SDL_WINDOWEVENT:
      return input_from(event.window);
    case SDL_QUIT:
      return Input{Input::Kind::close};
    default:
      return std::nullopt;
  }
}

}  // namespace

struct Window::Parts {
  Video video;
  Handle<SDL_Window, SDL_DestroyWindow> window;
  SDL_Surface* screen = nullptr;                    // The window's own.
  Handle<SDL_Surface, SDL_FreeSurface> go_between;  // If its pixels are not of our kind.
  Handle<SDL_Cursor, SDL_FreeCursor> hand{SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)};
};

Window::Window(const char* title) : parts_(std::make_unique<Parts>()) {
  // As large as the screen from the start, for where no window manager would make it so.
  SDL_Rect screen;
  if (SDL_GetDisplayBounds(0, &screen) != 0) fail();
  parts_->window.reset(SDL_CreateWindow(title, screen.x, screen.y, screen.w, screen.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE));
  if (!parts_->window) fail();
  SDL_StopTextInput();
  for (const auto type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
    SDL_EventState(type, SDL_IGNORE);
  }
}

Window::~Window() = default;

Pixels Window::pixels() {
  SDL_Surface* surface = parts_->screen = SDL_GetWindowSurface(parts_->window.get());
  if (surface == nullptr) fail();
  parts_->go_between.reset();
  if (surface->format->format != SDL_PIXELFORMAT_XRGB8888 || surface->pitch != 4 * surface->w) {
    surface =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (surface == nullptr) fail();
    parts_->go_between.reset(surface);
  }
  return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h};
}

void Window::show(std::span<const PixelRect> changed) {
  std::vector<SDL_Rect> boxes;
  for (const PixelRect& part : changed) {
    if (part.empty()) continue;
    SDL_Rect box{part.x, part.y, part.width, part.height};
    if (parts_->go_between) SDL_BlitSurface(parts_->go_between.get(), &box, parts_->screen, &box);
    boxes.push_back(box);
  }
  if (!boxes.empty()) {
    SDL_UpdateWindowSurfaceRects(parts_->window.get(), boxes.data(),
                                 static_cast<int>(boxes.size()));
  }
}

void Window::fill_screen() {
  SDL_SetWindowFullscreen(parts_->window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::use_hand_cursor(bool hand) {
  SDL_Cursor* cursor = hand ? parts_->hand.get() : SDL_GetDefaultCursor();
  if (cursor != nullptr && cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
}

std::optional<Input> Window::wait_until(Clock::time_point deadline) {
  for (SDL_Event event;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (SDL_WaitEventTimeout(&event, std::max<int>(left.count(), 0)) == 0) return std::nullopt;
    if (const auto input = input_from(event)) return input;
  }
}

bool Window::has_move_waiting() const {
  SDL_Event next;
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_MOUSEWHEEL) == 1 &&
         next.type == SDL_MOUSEMOTION;
}

}  // namespace tolva
