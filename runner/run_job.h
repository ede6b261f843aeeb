// RunJob: the record that the test-run page, the run thread and the current command's worker
// share. Each run has a record of its own, held by all three, so a thread that outlives its
// run or its page still finds it. Its flags are atomic; a side that changes one wakes the
// others (Wake), and a side that waits for one looks again after 10 ms at the latest, so a
// flag set without a wake is still seen.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "jobs/child_slot.h"
#include "jobs/work_group.h"
#include "runner/run_verdicts.h"

struct RunJob {
  /// The run lives: set before its thread starts (so already when StartTestRun returns),
  /// cleared as the run thread's last act, after RunObserver::RunEnded. While it is set, the
  /// page's Exit, Esc and close box mean "stop" (set `stopRequested`), never "leave".
  std::atomic<bool> runActive{false};
  /// The user asked to stop. Seen by the run at any moment, also between two commands:
  /// the run then starts no further command and ends Interrupted, its log kept. Set it
  /// with RequestStop, which the run sees at once.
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
  /// The verdict on each command of the run, made as the run goes.
  std::shared_ptr<RunVerdicts> verdicts;
  /// The run thread, the workers and their children (StopTestRunAndWait).
  std::shared_ptr<WorkGroup> work = std::make_shared<WorkGroup>();

  /// Sets `stopRequested` and wakes the run.
  void RequestStop();

  /// Wakes every side waiting in WaitUntil, after a change of a flag.
  void Wake();

  /// Returns once `done()` holds, after a Wake, or after 10 ms at the latest.
  template <typename Done>
  void WaitUntil(Done done) {
    std::unique_lock<std::mutex> lock(wakeMutex_);
    woken_.wait_for(lock, std::chrono::milliseconds(10), done);
  }

 private:
  std::mutex wakeMutex_;
  std::condition_variable woken_;
};
