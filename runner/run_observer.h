// What a run tells whoever started it: the log's bytes as they come, each command's start,
// and the run's end. Called from the run's own thread, one call at a time; an observer with
// a window hands the calls to the window's thread without waiting for it.
#pragma once

#include <cstddef>
#include <string_view>

/// How a run ended: every command ran (the last one started to the end of its output), or
/// a stop or a failure cut it short.
enum class RunEnd { kFinished, kInterrupted };

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  /// Command `index` (from 0, in the command list's order) starts; `shownCommand` is its
  /// command line as the log shows it, the password masked. Comes before the command's
  /// header reaches Output.
  virtual void CommandStarted(size_t index, std::string_view shownCommand) = 0;
  /// Bytes that belong at the end of the log: the header with the machine description,
  /// each command's header, its child's output as it arrives, and the run's own notes.
  virtual void Output(std::string_view bytes) = 0;
  /// The run's last call, exactly once per run. The run's state (`RunJob::runActive`) is
  /// cleared after it.
  virtual void RunEnded(RunEnd end) = 0;
};
