// The player: it joins the course to a window and a sound card, and keeps the frame clock.
#include <iostream>

#include "platform/canvas.hpp"
#include "platform/heap.hpp"
#include "platform/mixer.hpp"
#include "platform/sound_card.hpp"
#include "platform/window.hpp"
#include "shell/launcher.hpp"

namespace tolva {
namespace {

using Clock = Window::Clock;

constexpr auto tick_length = Clock::duration(std::chrono::seconds(1)) / frames_per_second;
/// Late ticks are made up for, to keep pictures in step with sounds, but not after a long halt.
constexpr auto longest_lag = 12 * tick_length;
constexpr Point nowhere{-1, -1};

class Player {
 public:
  explicit Player(const std::filesystem::path& folder) : folder_(folder) {}

  void run() {
    launcher_.stage().finish_loading();
    refresh();
    // The first picture does not wait for these two, which can each take a tenth of a second.
    window_.fill_screen();
    const SoundCard sound_card(mixer_);
    next_tick_ = Clock::now() + tick_length;
    while (!is_closed_ && !launcher_.has_quit()) {
      const auto input = wait();
      if (input) take(*input);
      const bool has_ticked = tick_if_due();
      // Every move counts for a line being drawn, but only the last of a run need be painted.
      const bool is_mid_run =
          input && input->kind == Input::Kind::move && window_.has_move_waiting();
      if (has_ticked || !is_mid_run) repaint();
      if (std::exchange(wants_full_screen_, false)) window_.fill_screen();
    }
  }

 private:
  /// The frame clock stands still when the stage does, which spares a laptop's battery.
  std::optional<Input> wait() {
    if (!launcher_.stage().is_at_rest()) return window_.wait_until(next_tick_);
    const auto input = window_.wait_until(Clock::now() + std::chrono::hours(1));
    next_tick_ = Clock::now() + tick_length;
    return input;
  }

  void take(const Input& input) {
    Stage& stage = launcher_.stage();
    const Point point = canvas_.to_stage(input.pixel);
    switch (input.kind) {
      case Input::Kind::move:
        stage.move(point);
        break;
      case Input::Kind::press:
        stage.press(point);
        break;
      case Input::Kind::release:
        stage.release(point);
        break;
      case Input::Kind::lift:
        stage.release(point);
        [[fallthrough]];
      case Input::Kind::leave:
        stage.move(nowhere);
        break;
      case Input::Kind::escape:
        launcher_.escape();
        break;
      case Input::Kind::refresh:
        refresh();
        break;
      case Input::Kind::close:
        is_closed_ = true;
        break;
    }
    stage.finish_loading();
  }

  bool tick_if_due() {
    const auto now = Clock::now();
    if (now < next_tick_) return false;
    if (now - next_tick_ > longest_lag) next_tick_ = now;
    for (; next_tick_ <= now; next_tick_ += tick_length) launcher_.stage().tick();
    return true;
  }

  void repaint() {
    window_.wait_until_shown();
    view_.update(launcher_.stage());
    window_.show(canvas_.repaint(view_, view_.changes()));
    window_.use_hand_cursor(launcher_.stage().shows_hand());
  }

  /// Gives the window its whole picture, at the size that it now has.
  void refresh() {
    const Pixels pixels = window_.pixels();
    canvas_.paint_on(pixels);
    view_.update(launcher_.stage());
    canvas_.repaint(view_);
    window_.show({0, 0, pixels.width, pixels.height});
  }

  void hear(const Event& event) {
    if (event.kind == Event::Kind::full_screen) wants_full_screen_ = true;
  }

  bool is_closed_ = false;
  bool wants_full_screen_ = false;
  Folder folder_;
  Window window_{"Tolva"};
  Canvas canvas_{folder_, 1, 1};
  Mixer mixer_{folder_};
  Launcher launcher_{folder_, canvas_, mixer_, [this](const Event& event) { hear(event); }};
  View view_;
  Clock::time_point next_tick_;
};

}  // namespace
}  // namespace tolva

int main() {
  tolva::settle_heap();
  try {
    tolva::Player(std::filesystem::read_symlink("/proc/self/exe").parent_path()).run();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "tolva: " << error.what() << '\n';
    return 1;
  }
}
