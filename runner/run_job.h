// RunJob: the record that the test-run page, the run thread and the current command's worker
// share. Each run has a record of its own, held by all three, so a thread that outlives its
// run or its page still finds it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/process.h"
#include "runner/work_group.h"

/// The current child process, published by the worker so that the run thread can end it.
class ChildSlot {
 public:
  void Store(std::shared_ptr<platform::ChildProcess> child) {
    std::lock_guard<std::mutex> lock(mutex_);
    child_ = std::move(child);
  }
  std::shared_ptr<platform::ChildProcess> Load() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return child_;
  }
  /// Empties the slot and returns what it held.
  std::shared_ptr<platform::ChildProcess> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(child_);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<platform::ChildProcess> child_;
};

struct RunJob {
  /// The run lives: set before its thread starts (so already when StartTestRun returns),
  /// cleared as the run thread's last act, after RunPage::RunEnded. While it is set, the
  /// page's Exit, Esc and close box mean "stop" (set `stopRequested`), never "leave".
  std::atomic<bool> runActive{false};
  /// The user asked to stop. Seen by the run at any moment, also between two commands:
  /// the run then starts no further command and ends Interrupted, its log kept.
  std::atomic<bool> stopRequested{false};
  /// The current child's output has reached its end.
  std::atomic<bool> outputEnded{false};
  /// A command is in progress; the page asks it whether "Exit" stops the run or leaves.
  std::atomic<bool> commandRunning{false};
  /// The current child.
  ChildSlot childProcess;
  /// A chunk of output waits in `text`: set (release) by the worker once `text` is filled,
  /// cleared (release) by the run thread once it has copied it; both read it with acquire.
  std::atomic<bool> outputReady{false};
  /// The command line for the worker, then each chunk of output (at most 1022 bytes + NUL).
  char text[1024] = {};
  /// The chunk's length in `text`: its bytes may hold NULs. Published with `outputReady`.
  int textLength = 0;
  /// The run thread, the workers and their children (StopTestRunAndWait).
  std::shared_ptr<WorkGroup> work = std::make_shared<WorkGroup>();
};
