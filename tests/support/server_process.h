// One server program run by a test as a direct child in the foreground, its output in a log
// file, stopped by its own process id. The server is also told to stop when the thread that
// started it ends, so a crashed test leaves no server behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess() { Stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  /// Runs `argv` (argv[0] a full path, no shell) with standard output and error appended
  /// to `logPath`. False when the program could not be started.
  bool Start(const std::vector<std::string>& argv, const std::string& logPath);
  /// True while the program runs; reaps it when it has ended.
  bool Running();
  /// Asks the program to end (SIGTERM) without waiting.
  void RequestStop();
  /// Asks the program to end (SIGTERM) and waits for it, at most a few seconds before it
  /// is killed. Harmless when it is not running.
  void Stop();

 private:
  pid_t pid_ = -1;
};
