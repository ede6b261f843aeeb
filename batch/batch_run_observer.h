// The run of a batch mode: the log goes to standard output as it arrives (to a terminal as
// the log window shows it), and is kept as the result file's body; each command's start
// moves the progress line; the run's end is noted for the batch mode to wait on.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "batch/display_text.h"
#include "batch/progress_line.h"
#include "report/result_file.h"
#include "runner/run_observer.h"

class BatchRunObserver final : public RunObserver {
 public:
  /// With a progress line, standard error shows which command runs. Without `logToOutput`
  /// the log is only kept (standard output carries the report).
  BatchRunObserver(std::optional<ProgressLine> progress, bool logToOutput);

  void CommandStarted(size_t index, std::string_view shownCommand) override;
  void Output(std::string_view bytes) override;
  void RunEnded(RunEnd end) override;

  /// How the run ended; none while it runs.
  std::optional<RunEnd> end() const;
  /// Standard output could not take the log any more: its reader has gone.
  bool outputClosed() const;
  /// Standard output refused the log while its reader was there (a full disk, a device
  /// error), which the user must be told of.
  bool outputFailed() const;
  /// The result file's body made of the whole log, once the run has ended; the observer
  /// keeps nothing of it.
  ResultBody TakeResultBody();

 private:
  // Writes `text` to standard output until it refuses.
  void Show(const std::string& text);

  std::optional<ProgressLine> progress_;       // the run's thread alone uses it
  std::optional<TerminalLogReader> terminal_;  // the log's reading for a terminal, the run's thread's
  bool lineEnded_ = true;                      // what was shown ends with a line end; the run's thread's
  const bool logToOutput_;
  std::atomic<bool> outputClosed_{false};
  std::atomic<bool> outputFailed_{false};
  mutable std::mutex mutex_;
  ResultBody body_;
  std::optional<RunEnd> end_;
};
