// The program under test started as a user starts it from a shell: its words, a working
// folder, environment changes, standard input from /dev/null, standard output and standard
// error read apart as they come. It can be signalled, and its standard output closed early.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class RunningProgram {
 public:
  using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

  /// Where the test stops reading standard output: once it holds `after`; then the pipe is
  /// closed, or kept open and never read again.
  struct OutputStop {
    std::string after;
    bool close = true;
  };

  /// Starts the program with `words` after its path in `folder`, with `environment` set
  /// (a variable without a value removed), standard output read until `outputStop`, or
  /// written to the file `outputFile` when one is named.
  RunningProgram(const std::vector<std::string>& words, const std::string& folder, const Environment& environment = {},
                 std::optional<OutputStop> outputStop = std::nullopt, const char* outputFile = nullptr);
  /// Kills the program if it still runs.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return pid_ > 0; }
  /// Waits up to `millis` until standard output holds `text`.
  bool WaitForOutput(const std::string& text, uint32_t millis = 30000) const;
  void Signal(int signal) const;
  /// Waits up to `millis` for the program to end; its exit status, or -1 when it was ended by
  /// a signal or did not end in time (it is killed then).
  int Wait(uint32_t millis = 120000);

  std::string output() const;
  std::string errors() const;

 private:
  void Collect(int fd, std::string& into, std::optional<OutputStop> stop);
  // Joins the readers and closes an output pipe kept open, once the program has ended.
  void EndReading();

  pid_t pid_ = -1;
  mutable std::mutex mutex_;
  std::string output_;
  std::string errors_;
  std::thread outputReader_;
  std::thread errorReader_;
  int heldOutput_ = -1;  // a pipe no longer read, still open
};

/// The id of a process whose command line holds the words `words`, one after the other;
/// 0 when none runs.
int ProcessWithWords(const std::vector<std::string>& words);
/// Whether a process runs whose command line holds the words `words`, one after the other.
bool ProcessWithWordsRuns(const std::vector<std::string>& words);
/// Waits up to `millis` until such a process runs.
bool WaitForProcessWithWords(const std::vector<std::string>& words, uint32_t millis = 30000);
