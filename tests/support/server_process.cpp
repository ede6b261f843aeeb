/*
 * Runs a program with fork and execv and follows it by its process id until waitpid has collected
 * it. `pid_` is -1 while there is no child, and a signal is sent only after waitpid has shown the
 * child to be uncollected, so it cannot hit a stranger that was given the same id.
 */
#include "tests/support/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"

namespace {

constexpr uint32_t kStopWaitMillis = 5000;

}  // namespace

bool ServerProcess::Start(const std::vector<std::string>& argv, const std::string& logPath) {
  // Ends an earlier program first, as its id is about to be overwritten.
  Stop();
  std::vector<char*> words;
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) return false;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that ended before the prctl call would never trigger the death signal.
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(log, 1);
    dup2(log, 2);
    execv(words[0], words.data());
    _exit(127);
  }
  close(log);
  if (pid < 0) return false;
  pid_ = pid;
  return true;
}

bool ServerProcess::Running() {
  if (pid_ < 0) return false;
  if (waitpid(pid_, nullptr, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

void ServerProcess::RequestStop() {
  if (Running()) kill(pid_, SIGTERM);
}

void ServerProcess::Stop() {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  const uint32_t start = platform::TickCount();
  while (waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (platform::TickCount() - start > kStopWaitMillis) {
      kill(pid_, SIGKILL);
      // SIGKILL cannot be caught or ignored, so this wait needs no time limit.
      waitpid(pid_, nullptr, 0);
      break;
    }
    platform::SleepMillis(10);
  }
  pid_ = -1;
}
