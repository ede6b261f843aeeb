// A helper program's standard output through a pipe, with a deadline, on POSIX.
#include "platform/command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/clock.h"

extern char** environ;

namespace platform {
namespace {

// This process's environment with the C locale and, when the display is withheld, without
// the variables that name a display.
std::vector<std::string> HelperEnvironment(HelperDisplay display) {
  std::vector<std::string> variables = {"LC_ALL=C"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    const std::string_view name = variable.substr(0, variable.find('='));
    const bool namesDisplay = name == "DISPLAY" || name == "WAYLAND_DISPLAY";
    if (name != "LC_ALL" && !(namesDisplay && display == HelperDisplay::kWithheld)) variables.emplace_back(variable);
  }
  return variables;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program in a process group of its own, with standard output on `outputFd`; 0
// on failure.
pid_t Start(const std::vector<std::string>& words, HelperDisplay display, int outputFd) {
  const std::vector<std::string> environment = HelperEnvironment(display);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  if (posix_spawnp(&child, words[0].c_str(), &actions, &attributes, Pointers(words).data(),
                   Pointers(environment).data()) != 0) {
    child = 0;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// Reads until the end of the output, the deadline or too much output; true when the output
// ended in time.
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
    if (output.size() > kMaxHelperOutput) return false;
  }
}

}  // namespace

bool ReadCommandOutput(const std::vector<std::string>& words, uint32_t timeoutMillis, std::string& output,
                       HelperDisplay display) {
  output.clear();
  if (words.empty()) return false;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = Start(words, display, fds[1]);
  close(fds[1]);
  if (child == 0) {
    close(fds[0]);
    return false;
  }
  const bool ended = ReadUntilEnd(fds[0], timeoutMillis, output);
  close(fds[0]);
  // A helper that outlives its time may have started others (a script's own commands).
  if (!ended) kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
