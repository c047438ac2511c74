#include "content/voice.hpp"

#include <sched.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace tolva::content {
namespace {

// The pitch is raised by playing the sound faster, and the engine speaks more slowly to make up
// for that. Played slower, a voice sounds deeper and larger; played faster, smaller and younger.
double playing_speed(const Voice& voice) {
  return std::exp2(voice.pitch / 12);
}
double length_of_phones(const Voice& voice) {
  return playing_speed(voice) / voice.tempo;
}

/// One process of tools/content/speak.py, which speaks a line at a time for as long as it lives.
/// Starting one takes seconds, speaking a line a fraction of that.
class Engine {
 public:
  Engine() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      throw std::runtime_error("cannot start the voice engine");
    }
    socket_ = ends[0];
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_adddup2(&streams, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&streams, ends[1], STDOUT_FILENO);
    std::string python = TOLVA_VOICE_PYTHON;
    std::string script = TOLVA_VOICE_SCRIPT;
    char* arguments[] = {python.data(), script.data(), nullptr};
    const int error = posix_spawn(&child_, arguments[0], &streams, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&streams);
    close(ends[1]);
    if (error != 0) {
      close(socket_);
      throw std::runtime_error("the voice engine is not installed in " + python +
                               ": ./run or ./test installs it");
    }
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine() {
    close(socket_);  // The engine ends when its input does.
    waitpid(child_, nullptr, 0);
  }

  void say(const Utterance& utterance, const fs::path& wave) {
    std::ostringstream request;
    request << utterance.voice.model << '\t' << length_of_phones(utterance.voice) << '\t'
            << wave.string() << '\t' << utterance.speech << '\n';
    const std::string line = request.str();
    for (std::size_t sent = 0; sent < line.size();) {
      const ssize_t count = send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
      if (count <= 0) throw std::runtime_error("the voice engine stopped");
      sent += static_cast<std::size_t>(count);
    }
    const std::string answer = answer_line();
    if (answer != "ok") throw std::runtime_error("the voice engine " + answer);
  }

 private:
  std::string answer_line() {
    for (std::size_t end; (end = received_.find('\n')) == std::string::npos;) {
      char buffer[4096];
      const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
      if (count <= 0) {
        throw std::runtime_error(
            "the voice engine stopped: see what it printed above, and run ./run once to install "
            "what it needs");
      }
      received_.append(buffer, static_cast<std::size_t>(count));
    }
    const std::size_t end = received_.find('\n');
    std::string line = received_.substr(0, end);
    received_.erase(0, end + 1);
    return line;
  }

  int socket_ = -1;
  pid_t child_ = 0;
  std::string received_;
};

/// The engines that have been started, lent to one caller at a time, and ended when the build ends.
class Engines {
 public:
  std::unique_ptr<Engine> borrow() {
    {
      std::unique_lock lock(mutex_);
      returned_.wait(lock, [&] { return !idle_.empty() || started_ < voices_at_once(); });
      if (!idle_.empty()) {
        auto engine = std::move(idle_.back());
        idle_.pop_back();
        return engine;
      }
      ++started_;
    }
    try {
      return std::make_unique<Engine>();
    } catch (...) {
      forget();
      throw;
    }
  }
  void give_back(std::unique_ptr<Engine> engine) {
    const std::scoped_lock lock(mutex_);
    idle_.push_back(std::move(engine));
    returned_.notify_one();
  }
  /// For an engine that failed, which may no longer be fit to speak.
  void forget() {
    const std::scoped_lock lock(mutex_);
    --started_;
    returned_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Engine>> idle_;
  std::size_t started_ = 0;
};

}  // namespace

std::size_t voices_at_once() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(1, CPU_COUNT(&cores));
}

std::vector<Samples> speak(const std::vector<Utterance>& utterances) {
  static Engines engines;
  const Scratch scratch;
  const auto wave = [&](std::size_t i) { return scratch / (std::to_string(i) + ".wav"); };
  std::unique_ptr<Engine> engine = engines.borrow();
  try {
    for (std::size_t i = 0; i < utterances.size(); ++i) engine->say(utterances[i], wave(i));
  } catch (...) {
    engine.reset();
    engines.forget();
    throw;
  }
  engines.give_back(std::move(engine));

  std::vector<Samples> sounds;
  sounds.reserve(utterances.size());
  for (std::size_t i = 0; i < utterances.size(); ++i) {
    sounds.push_back(read_wave(wave(i), playing_speed(utterances[i].voice)));
  }
  return sounds;
}

}  // namespace tolva::content
