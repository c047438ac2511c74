#include "platform/window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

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

/// Shows the pixels of a window on an X display over a connection of its own, and does not wait
/// to hear that they are there: the server copies them while the player goes on, or sleeps until
/// its next tick. SDL would wait at every frame, and the server is slowest to answer when it has
/// been idle, as it is while a frame is painted.
class XScreen {
 public:
  /// None, unless the window is on an X display that shares memory with the player.
  static std::unique_ptr<XScreen> open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
      return nullptr;
    }
    Display* display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (display == nullptr) return nullptr;
    if (XShmQueryExtension(display) != True) {
      XCloseDisplay(display);
      return nullptr;
    }
    return std::unique_ptr<XScreen>(new XScreen(display, info.info.x11.window));
  }
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;
  ~XScreen() {
    drop_image();
    XFreeGC(display_, gc_);
    XCloseDisplay(display_);
  }

  /// Pixels of that size, once the server has taken all that it was given before. None if the
  /// server cannot take them so.
  std::optional<Pixels> pixels(int width, int height) {
    wait_until_shown();
    if (image_ == nullptr || image_->width != width || image_->height != height) {
      drop_image();
      make_image(width, height);
    }
    if (image_ == nullptr) return std::nullopt;
    return Pixels{reinterpret_cast<std::uint32_t*>(image_->data), width, height};
  }

  void show(std::span<const SDL_Rect> boxes) {
    if (image_ == nullptr) return;
    // The server would end the program for a box that reaches beyond the pixels.
    const SDL_Rect all{0, 0, image_->width, image_->height};
    std::vector<SDL_Rect> inside;
    for (const SDL_Rect& box : boxes) {
      if (SDL_Rect part; SDL_IntersectRect(&box, &all, &part) == SDL_TRUE) inside.push_back(part);
    }
    for (const SDL_Rect& box : inside) {
      XShmPutImage(display_, window_, gc_, image_, box.x, box.y, box.x, box.y,
                   static_cast<unsigned>(box.w), static_cast<unsigned>(box.h),
                   &box == &inside.back() ? True : False);
    }
    XFlush(display_);
    if (!inside.empty()) ++being_shown_;
  }

  void wait_until_shown() {
    // A server that has stopped answering is given up on, rather than the lesson.
    const auto deadline = Window::Clock::now() + std::chrono::milliseconds(250);
    while (being_shown_ > 0) {
      while (being_shown_ > 0 && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == completion_) --being_shown_;
      }
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Window::Clock::now());
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      if (being_shown_ > 0 && (left.count() <= 0 || poll(&connection, 1, left.count()) <= 0)) {
        XSync(display_, False);
        being_shown_ = 0;
      }
    }
  }

 private:
  XScreen(Display* display, ::Window window)
      : display_(display),
        window_(window),
        gc_(XCreateGC(display, window, 0, nullptr)),
        completion_(XShmGetEventBase(display) + ShmCompletion) {}

  /// Memory shared with the server, in the kind of pixels that the canvas paints.
  void make_image(int width, int height) {
    XWindowAttributes window;
    if (XGetWindowAttributes(display_, window_, &window) == 0) return;
    XImage* image = XShmCreateImage(display_, window.visual, static_cast<unsigned>(window.depth),
                                    ZPixmap, nullptr, &segment_, static_cast<unsigned>(width),
                                    static_cast<unsigned>(height));
    if (image == nullptr) return;
    const bool is_our_kind = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                             image->bytes_per_line == 4 * width && image->red_mask == 0xff0000 &&
                             image->green_mask == 0xff00 && image->blue_mask == 0xff;
    segment_.shmid =
        is_our_kind ? shmget(IPC_PRIVATE, std::size_t{4} * width * height, IPC_CREAT | 0600) : -1;
    if (segment_.shmid < 0) {
      XDestroyImage(image);
      return;
    }
    void* const pages = shmat(segment_.shmid, nullptr, 0);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): how shmat says that it failed.
    if (pages == reinterpret_cast<void*>(-1)) {
      shmctl(segment_.shmid, IPC_RMID, nullptr);
      XDestroyImage(image);
      return;
    }
    segment_.shmaddr = static_cast<char*>(pages);
    image->data = segment_.shmaddr;
    segment_.readOnly = False;
    // A server on another machine cannot attach it, and says so in an error, which would
    // otherwise end the program.
    has_failed_ = false;
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
      has_failed_ = true;
      return 0;
    });
    const bool attached =
        XShmAttach(display_, &segment_) == True && XSync(display_, False) != 0 && !has_failed_;
    XSetErrorHandler(previous);
    // Gone once both sides have let go of it, even if the player is killed.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    image_ = image;
    if (!attached) drop_image(false);
  }

  void drop_image(bool is_attached = true) {
    if (image_ == nullptr) return;
    wait_until_shown();
    if (is_attached) XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;  // Not the library's to free.
    XDestroyImage(image_);
    image_ = nullptr;
  }

  static inline bool has_failed_ = false;
  Display* display_;
  ::Window window_;
  GC gc_;
  int completion_;
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
  int being_shown_ = 0;  ///< Frames that the server has yet to say it has.
};

}  // namespace

struct Window::Parts {
  Video video;
  Handle<SDL_Window, SDL_DestroyWindow> window;
  std::unique_ptr<XScreen> x_screen;                // Where there is one, it shows the pixels.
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
  parts_->x_screen = XScreen::open(parts_->window.get());
  SDL_StopTextInput();
  for (const auto type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
    SDL_EventState(type, SDL_IGNORE);
  }
}

Window::~Window() = default;

Pixels Window::pixels() {
  if (parts_->x_screen) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(parts_->window.get(), &width, &height);
    if (const auto pixels = parts_->x_screen->pixels(width, height)) return *pixels;
    parts_->x_screen.reset();  // SDL's way, then.
  }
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
  if (parts_->x_screen) return parts_->x_screen->show(boxes);
  if (!boxes.empty()) {
    SDL_UpdateWindowSurfaceRects(parts_->window.get(), boxes.data(),
                                 static_cast<int>(boxes.size()));
  }
}

void Window::wait_until_shown() {
  if (parts_->x_screen) parts_->x_screen->wait_until_shown();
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
