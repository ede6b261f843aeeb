// The test run: RunTestThread writes the log's header and runs the command list, one
// command at a time; RunCommandThread runs one command's child through a ConsolePipe and
// hands its output over in chunks. Neither is ever waited for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runner/run_job.h"
#include "runner/run_observer.h"

class CZentrik_App;

/// What one run works on, shared by its thread for as long as it runs.
struct TestRun {
  std::shared_ptr<RunJob> job;
  std::shared_ptr<RunObserver> observer;
  std::vector<std::string> commands;  // the expanded command lines, in order
  std::string password;               // the account's password, masked wherever the log shows it
};

/// Starts a run of `app`'s commands, reported to `observer`, on a thread of its own, with a
/// fresh job record (its `verdicts` one per command), which it returns for the page to stop
/// the run (`stopRequested`), to ask whether the run lives (`runActive`, already set on
/// return) and to read its verdicts. Null when the thread cannot be created (the page then
/// shows kTextRunThreadFailed).
std::shared_ptr<RunJob> StartTestRun(const CZentrik_App& app, std::shared_ptr<RunObserver> observer);

/// For the owner at its end (program end, window gone): stops the run if it still lives
/// and waits at most `millis` until its run thread and workers have ended and its children
/// (with their process groups) are gone. True when nothing is left. Never call it from the
/// run's own threads.
bool StopTestRunAndWait(RunJob& job, uint32_t millis);

/// The run thread: the header with the machine description, then for each command until a
/// stop CommandStarted, its separator and masked command line, a worker and the worker's
/// output as it comes; at the end RunEnded, and then `runActive` cleared. Does nothing
/// without a job, its verdicts or an observer.
void RunTestThread(std::shared_ptr<TestRun> run);

/// The worker of one command: starts the command line in `job->text` and passes its output
/// back through `job->text` until the output ends or the run stops the command.
void RunCommandThread(std::shared_ptr<RunJob> job);
