// A helper program's standard output through a pipe, with a deadline, on POSIX.
#include "platform/command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/clock.h"

extern char** environ;

namespace platform {
namespace {

// Starts the program with standard output on `outputFd`; 0 on failure.
pid_t Start(const std::vector<std::string>& words, int outputFd) {
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = 0;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Reads until the end of the output or the deadline; true when the output ended in time.
bool ReadUntilEnd(int fd, uint32_t timeoutMillis, std::string& output) {
  const uint32_t started = TickCount();
  for (;;) {
    const uint32_t spent = TickCount() - started;
    if (spent >= timeoutMillis) return false;
    pollfd watched = {fd, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(timeoutMillis - spent));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    output.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

bool ReadCommandOutput(const std::vector<std::string>& words, uint32_t timeoutMillis, std::string& output) {
  output.clear();
  if (words.empty()) return false;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = Start(words, fds[1]);
  close(fds[1]);
  if (child == 0) {
    close(fds[0]);
    return false;
  }
  const bool ended = ReadUntilEnd(fds[0], timeoutMillis, output);
  close(fds[0]);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
