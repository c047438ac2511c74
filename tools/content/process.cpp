/*
 * Starts a program found on the PATH, waits for it, and gathers what it prints in a scratch file.
 * run() is output_of() with the text dropped, so both fail in the same way.
 */
#include "content/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "content/files.hpp"

namespace tolva::content {

std::string output_of(std::vector<std::string> command) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  // posix_spawnp() wants writable strings. These pointers lead into `command`, which must stay
  // unchanged until the program is started.
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const Scratch scratch;
  const fs::path log = scratch / "log";
  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, 0600);
  // Comes after the opening of the log, so that errors go to the same open file and follow the
  // other output instead of overwriting it.
  posix_spawn_file_actions_adddup2(&streams, STDOUT_FILENO, STDERR_FILENO);
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, arguments[0], &streams, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&streams);
  if (error != 0) throw std::runtime_error("cannot run " + command[0] + ": is it installed?");

  int status = 0;
  // A status of 0 means a normal exit with code 0, so an end by a signal counts as a failure too.
  if (waitpid(child, &status, 0) != child || status != 0) {
    throw std::runtime_error(command[0] + " failed: " + read_file(log));
  }
  return read_file(log);
}

void run(std::vector<std::string> command) {
  output_of(std::move(command));
}

}  // namespace tolva::content
