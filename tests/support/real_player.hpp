// The program `tolva` on a virtual screen, with a file for a sound card. A twin in this process is
// given the same clicks, and so knows where the buttons are and what should be seen and heard.
#pragma once

#include <cmath>

#include "support/rig.hpp"
#include "support/virtual_screen.hpp"

namespace tolva::testing {

class RealPlayer {
  VirtualScreen& screen_;
  ScratchFolder scratch_;

 public:
  RealPlayer(VirtualScreen& screen, const std::filesystem::path& folder)
      : screen_(screen), twin(folder, screen.width, screen.height), process(command(folder)) {}

  void point_at(Point point) {
    const double scale =
        std::min(screen_.width / stage_box.width, screen_.height / stage_box.height);
    const Point pixel =
        Point{screen_.width / 2.0, screen_.height / 2.0} + (point - stage_box.centre()) * scale;
    screen_.xdotool("mousemove " + std::to_string(std::lround(pixel.x)) + " " +
                    std::to_string(std::lround(pixel.y)));
    twin.stage.move(point);
  }

  void click() {
    screen_.xdotool("mousedown 1 mouseup 1");
    twin.click(twin.stage.pointer());
  }
  void click(std::string_view name) {
    point_at(twin.middle_of(name));
    click();
  }

  void press_escape() {
    screen_.xdotool("key Escape");
    twin.launcher.escape();
  }

  /// Whether a part of the screen comes to look, pixel for pixel, as the twin's does now.
  bool shows(Rect part) {
    twin.view.update(twin.stage);
    const PixelRect box = twin.canvas.repaint(twin.view, part);
    return soon([&] {
      const Pixels seen = screen_.look();
      const Pixels expected = twin.canvas.pixels();
      for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
          if (seen.rgb(x, y) != expected.rgb(x, y)) return false;
        }
      }
      return true;
    });
  }

  /// Whether the beginning of the twin's next sound comes out, sample for sample.
  bool speaks() {
    twin.listen();  // The last of whatever has been silenced.
    for (int tick = 0; tick < 10 * frames_per_second; ++tick) {
      twin.stage.tick();
      const std::vector<float> samples = twin.listen();
      if (std::ranges::max(samples) < 0.05) continue;
      const std::string_view speech(reinterpret_cast<const char*>(samples.data()),
                                    std::span(samples).size_bytes());
      return soon([&] { return scratch_.read("sound").find(speech) != std::string::npos; });
    }
    return false;
  }

  /// All that it has given to the sound card, as floats.
  std::filesystem::path sound_file() const { return scratch_ / "sound"; }
  /// Whether it tried to start a message bus of its own, where none was running.
  bool has_launched_a_bus() const { return std::filesystem::exists(scratch_ / "launched"); }

  Rig twin;
  Background process;

 private:
  std::string command(const std::filesystem::path& folder) const {
    // For AddressSanitizer: SDL leaves the desktop's message bus for the system to clear up.
    scratch_.write("leaks", "leak:libdbus\n");
    // What the desktop's message bus library runs to start a bus, if it finds none.
    scratch_.write("bin/dbus-launch",
                   "#!/bin/sh\ntouch '" + (scratch_ / "launched").string() + "'\n");
    std::filesystem::permissions(scratch_ / "bin/dbus-launch", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    return "env -C / -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR PATH=" +
           (scratch_ / "bin").string() + ":/usr/bin:/bin DISPLAY=" + screen_.display() +
           " LSAN_OPTIONS=suppressions=" + (scratch_ / "leaks").string() +
           " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound_file().string() +
           " '" + (folder / "tolva").string() + "'";
  }
};

}  // namespace tolva::testing
