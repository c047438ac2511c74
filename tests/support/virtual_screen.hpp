// An X server with no monitor, whose pixels can be read and whose mouse and keys can be worked.
#pragma once

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include "platform/handle.hpp"
#include "platform/pixels.hpp"
#include "support/scratch_folder.hpp"

namespace tolva::testing {

inline bool soon(const std::function<bool()>& condition,
                 std::chrono::microseconds pause = std::chrono::milliseconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(pause);
  }
  return true;
}

/// A shell command, which is ended when this goes.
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

  pid_t id() const { return id_; }
  bool has_ended() { return has_ended_ = has_ended_ || waitpid(id_, &status_, WNOHANG) == id_; }
  int status() const { return status_; }

 private:
  pid_t id_;
  int status_ = 0;
  bool has_ended_ = false;
};

class VirtualScreen {
 public:
  /// `options` go to the server as they stand, such as "-extension MIT-SHM" for one that cannot
  /// share memory with its clients.
  VirtualScreen(int pixel_width, int pixel_height, const std::string& options = "")
      : width(pixel_width),
        height(pixel_height),
        server_("Xvfb -displayfd 1 -nocursor -noreset -screen 0 " + std::to_string(width) + "x" +
                std::to_string(height) + "x24 -fbdir " + scratch_.root().string() + " " + options +
                " >" + (scratch_ / "display").string()) {
    if (!soon([&] { return scratch_.read("display").ends_with('\n'); })) {
      throw std::runtime_error("cannot start Xvfb");
    }
    display_ = ":" + std::to_string(std::stoi(scratch_.read("display")));
    hands_.reset(popen(("DISPLAY=" + display_ + " xdotool -").c_str(), "we"));
  }

  const std::string& display() const { return display_; }

  /// Such as "mousemove 10 20". It does not wait for that to be done.
  void xdotool(const std::string& command) {
    std::fputs((command + '\n').c_str(), hands_.get());
    std::fflush(hands_.get());
  }

  /// The last `rows` of the screen, or all of it. Good until the next call.
  Pixels look(std::optional<int> rows = {}) {
    seen_.resize(std::size_t{1} * width * rows.value_or(height));
    const std::streamsize bytes = seen_.size() * sizeof seen_.front();
    std::ifstream(scratch_ / "Xvfb_screen0", std::ios::binary)  // A header, and then the pixels.
        .seekg(-bytes, std::ios::end)
        .read(reinterpret_cast<char*>(seen_.data()), bytes);
    return {seen_.data(), width, rows.value_or(height)};
  }

  const int width;
  const int height;

 private:
  ScratchFolder scratch_;
  Background server_;
  std::string display_;
  Handle<std::FILE, pclose> hands_;
  std::vector<std::uint32_t> seen_;
};

}  // namespace tolva::testing
