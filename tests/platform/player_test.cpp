// The real player on a virtual screen. A twin in this process is given the same clicks, and so
// knows where the buttons are and what should be seen and heard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <thread>

#include "platform/canvas.hpp"
#include "platform/mixer.hpp"
#include "platform/scratch_folder.hpp"
#include "scene/theme.hpp"
#include "shell/launcher.hpp"

namespace tolva::testing {
namespace {

using namespace std::chrono_literals;

// Not the shape of the stage, so that the pointer has to allow for the bars.
constexpr int screen_width = 1024;
constexpr int screen_height = 768;

bool soon(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

/// A shell command, which is ended with the test.
class Background {
 public:
  explicit Background(const std::string& command) {
    const std::string line = "exec " + command;
    id_ = fork();
    if (id_ < 0) throw std::runtime_error("cannot start " + command);
    if (id_ == 0) _exit(execl("/bin/sh", "sh", "-c", line.c_str(), nullptr));
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  ~Background() {
    if (has_ended()) return;
    kill(id_, SIGTERM);
    if (!soon([this] { return has_ended(); })) kill(id_, SIGKILL);
  }

  bool has_ended() { return has_ended_ = has_ended_ || waitpid(id_, &status_, WNOHANG) == id_; }
  int status() const { return status_; }

 private:
  pid_t id_;
  int status_ = 0;
  bool has_ended_ = false;
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string here = scratch_.root();
    screen_.emplace("Xvfb -displayfd 1 -nocursor -noreset -screen 0 " +
                    std::to_string(screen_width) + "x" + std::to_string(screen_height) +
                    "x24 -fbdir " + here + " >" + here + "/display");
    ASSERT_TRUE(soon([&] { return scratch_.read("display").ends_with('\n'); }));
    on_screen_ = "env -C / DISPLAY=:" + std::to_string(std::stoi(scratch_.read("display")));
    // For AddressSanitizer: SDL leaves the desktop's message bus for the system to clear up.
    scratch_.write("leaks", "leak:libdbus\n");
    player.emplace(on_screen_ + " LSAN_OPTIONS=suppressions=" + here + "/leaks" +
                   " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + here +
                   "/sound '" TOLVA_APP_DIR "/tolva'");
    twin_.stage().finish_loading();
  }

  void xdotool(const std::string& words) {
    ASSERT_EQ(std::system((on_screen_ + " xdotool " + words).c_str()), 0);
  }

  void click(std::string_view name) {
    Stage& stage = twin_.stage();
    const std::vector<Clip*> clips = family_of(stage.top());
    const auto button = std::find_if(clips.rbegin(), clips.rend(),
                                     [&](const Clip* clip) { return clip->name() == name; });
    ASSERT_NE(button, clips.rend()) << name;
    const Point middle = (*button)->box().centre();
    constexpr double scale = screen_width / stage_box.width;
    constexpr double bar = (screen_height - stage_box.height * scale) / 2;
    xdotool("mousemove " + std::to_string(std::lround(middle.x * scale)) + " " +
            std::to_string(std::lround(middle.y * scale + bar)) + " click 1");
    stage.press(middle);
    stage.release(middle);
    stage.finish_loading();
  }

  void press_escape() {
    xdotool("key Escape");
    twin_.toggle_menu();
  }

  /// Whether a part of the screen comes to look, pixel for pixel, as the twin's does now.
  bool shows(Rect part) {
    View view;
    view.update(twin_.stage());
    const PixelRect box = canvas_.repaint(view, part);
    return soon([&] {
      std::vector<std::uint32_t> seen(std::size_t{screen_width} * screen_height);
      const std::size_t bytes = std::span(seen).size_bytes();
      const std::string file = scratch_.read("Xvfb_screen0");  // A header, and then the pixels.
      if (file.size() < bytes) return false;
      std::memcpy(seen.data(), file.data() + file.size() - bytes, bytes);
      const Pixels screen{seen.data(), screen_width, screen_height};
      const Pixels expected = canvas_.pixels();
      for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
          if (screen.rgb(x, y) != expected.rgb(x, y)) return false;
        }
      }
      return true;
    });
  }

  /// Whether the beginning of the twin's next sound comes out, sample for sample.
  bool speaks() {
    std::vector<float> samples(samples_per_second / frames_per_second);
    mixer_.mix(samples);  // The last of whatever has been silenced.
    for (int tick = 0; tick < 10 * frames_per_second; ++tick) {
      twin_.stage().tick();
      mixer_.mix(samples);
      if (std::ranges::max(samples) < 0.05) continue;
      const std::string_view speech(reinterpret_cast<const char*>(samples.data()),
                                    std::span(samples).size_bytes());
      return soon([&] { return scratch_.read("sound").find(speech) != std::string::npos; });
    }
    return false;
  }

 private:
  ScratchFolder scratch_;
  std::optional<Background> screen_;
  std::string on_screen_;
  Folder folder_{TOLVA_APP_DIR};
  Canvas canvas_{folder_, screen_width, screen_height};
  Mixer mixer_{folder_};
  Launcher twin_{folder_, canvas_, mixer_};

 protected:
  std::optional<Background> player;
};

TEST_F(PlayerTest, GoesFromTheMenuIntoASlideThatIsSeenAndHeardAndQuits) {
  ASSERT_TRUE(shows(theme::header));
  click("menu_btn");
  click("unit_1");
  ASSERT_TRUE(shows(stage_box));

  click("slot_1");
  click("start");
  ASSERT_TRUE(shows(theme::heading));
  EXPECT_TRUE(speaks());

  press_escape();
  ASSERT_TRUE(shows(stage_box));
  click("quit");
  ASSERT_TRUE(soon([&] { return player->has_ended(); }));
  EXPECT_EQ(player->status(), 0);
}

}  // namespace
}  // namespace tolva::testing
