// The run thread and the per-command worker. They meet only through the run's RunJob: each
// wakes the other as soon as it has changed a flag, and `outputReady` hands `text` from one
// to the other.
#include "runner/run_controller.h"

#include <cstring>

#include "jobs/console_pipe.h"
#include "platform/signals.h"
#include "runner/command_display.h"
#include "runner/machine_description.h"
#include "runner/quoted_password.h"
#include "script/variables.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"

namespace {

constexpr const char* kSeparator = "\r\n--****--\r\n";
// How long a child whose output has ended may take to exit with a status for its verdict.
constexpr uint32_t kExitStatusWaitMillis = 500;

// Passes the worker's chunks to the log, one output each with the password masked, until
// the command is no longer running; a stop ends it from here. True when it was stopped.
bool RelayOutput(RunJob& job, RunObserver& observer, RunVerdicts& verdicts, QuotedPasswordFilter& filter) {
  bool stopped = false;
  while (job.commandRunning.load()) {
    if (job.stopRequested.load()) {
      job.commandRunning.store(false);
      job.Wake();
      stopped = true;
    } else if (job.outputReady.load(std::memory_order_acquire)) {
      const std::string chunk(job.text, static_cast<size_t>(job.textLength));
      job.outputReady.store(false, std::memory_order_release);
      job.Wake();  // the worker reads on while the chunk goes to the log
      // The verdict reads what the log shows: a reason that quotes a line never shows the password.
      if (const std::string shown = filter.Pass(chunk); !shown.empty()) {
        observer.Output(shown);
        verdicts.Output(shown);
      }
    } else {
      job.WaitUntil([&] {
        return !job.commandRunning.load() || job.stopRequested.load() ||
               job.outputReady.load(std::memory_order_acquire);
      });
    }
  }
  if (const std::string rest = filter.Finish(); !rest.empty()) {
    observer.Output(rest);
    verdicts.Output(rest);
  }
  return stopped;
}

// Runs one command to its end or to a stop.
CommandEnd RunCommand(const std::shared_ptr<RunJob>& shared, RunObserver& observer, const std::string& command,
                      const std::string& password) {
  RunJob& job = *shared;
  // A command line cut to fit would run a different command; it fails like a missing one.
  if (command.size() >= sizeof job.text) return {CommandEnd::How::kNotStarted, std::nullopt};
  std::memcpy(job.text, command.c_str(), command.size() + 1);
  job.commandRunning.store(true);
  job.outputReady.store(false);
  // This command's own end and child, never the previous command's.
  job.outputEnded.store(false);
  job.childProcess.Store(nullptr);
  if (!job.work->Start([shared] { RunCommandThread(shared); })) {
    observer.Output(StringText(kTextWorkerFailed));
    job.commandRunning.store(false);
    return {CommandEnd::How::kNotStarted, std::nullopt};
  }
  QuotedPasswordFilter filter(password);
  const bool stopped = RelayOutput(job, observer, *job.verdicts, filter);
  const std::shared_ptr<platform::ChildProcess> child = job.childProcess.Load();
  if (!job.outputEnded.load()) {
    if (child) child->Terminate(0);
    // The worker ends without reaching the end of the output only when its child failed.
    return {stopped ? CommandEnd::How::kStopped : CommandEnd::How::kNotStarted, std::nullopt};
  }
  if (child == nullptr || !child->WaitForExit(kExitStatusWaitMillis)) return {CommandEnd::How::kEnded, std::nullopt};
  return {CommandEnd::How::kEnded, child->ExitStatus()};
}

}  // namespace

std::shared_ptr<RunJob> StartTestRun(const CZentrik_App& app, std::shared_ptr<RunObserver> observer) {
  auto run = std::make_shared<TestRun>();
  run->job = std::make_shared<RunJob>();
  run->observer = std::move(observer);
  run->commands.assign(app.commands.begin(), app.commands.end());
  run->password = VariableValue(app.variables, "$pass");
  run->job->verdicts = std::make_shared<RunVerdicts>(run->commands, run->password);
  std::shared_ptr<RunJob> job = run->job;
  job->runActive.store(true);
  if (job->work->Start([run = std::move(run)]() mutable { RunTestThread(std::move(run)); })) return job;
  job->runActive.store(false);
  return nullptr;
}

bool StopTestRunAndWait(RunJob& job, uint32_t millis) {
  job.RequestStop();
  // The run thread ends the current child itself; ending every child here also reaches one
  // that closed its output and went on running.
  job.work->TerminateChildren();
  return job.work->WaitUntilGone(millis);
}

void RunTestThread(std::shared_ptr<TestRun> run) {
  if (run == nullptr || run->job == nullptr) return;
  RunJob& job = *run->job;
  if (run->observer == nullptr || job.verdicts == nullptr) {
    job.runActive.store(false);
    return;
  }
  RunObserver& observer = *run->observer;
  job.commandRunning.store(true);
  job.outputReady.store(false);
  job.outputEnded.store(false);
  job.childProcess.Store(nullptr);
  observer.Output(StringText(kTextLogHeading));
  const std::string machine = MachineDescription();
  job.verdicts->SetMachineDescription(machine);
  observer.Output(machine);
  // The job is this run's own, so a stop pressed during the header counts too.
  bool ranToEnd = false;
  bool skipped = false;
  for (size_t index = 0; index < run->commands.size(); ++index) {
    // A stop between two commands, when none is marked as running, ends the run here.
    if (job.stopRequested.load()) {
      skipped = true;
      break;
    }
    const std::string& command = run->commands[index];
    const std::string shown = DisplayCommand(command, run->password);
    observer.CommandStarted(index, shown);
    observer.Output(kSeparator + std::string(StringText(kTextStartTesting)) + shown + "\r\n \r\n");
    job.verdicts->CommandStarted(index);
    CommandEnd end = RunCommand(run->job, observer, command, run->password);
    // A command whose child never started leaves the end state to the command before it.
    if (end.how != CommandEnd::How::kNotStarted) ranToEnd = end.how == CommandEnd::How::kEnded;
    // A child that a stop ended before the run saw the stop was stopped all the same; so was
    // one that a terminal's Ctrl-C reached while it was being started, before it was in a
    // session of its own, and ended before the stop signal came to the run.
    const bool stopped = job.stopRequested.load() || platform::StopRequestedBySignal();
    if (end.how == CommandEnd::How::kEnded && !end.exitStatus && stopped) {
      end.how = CommandEnd::How::kStopped;
    }
    job.verdicts->CommandEnded(end);
  }
  job.commandRunning.store(false);
  observer.RunEnded(ranToEnd && !skipped ? RunEnd::kFinished : RunEnd::kInterrupted);
  job.runActive.store(false);
}

void RunCommandThread(std::shared_ptr<RunJob> shared) {
  RunJob& job = *shared;
  ConsolePipe pipe;
  // Published before the start, so that a stop reaches the child from the first moment; a
  // stop that came before cannot have seen it, and is seen here instead.
  job.childProcess.Store(pipe.process);
  job.work->Adopt(pipe.process);
  if (!job.commandRunning.load() || pipe.Create(job.text) != 0) {
    job.commandRunning.store(false);
    job.Wake();
    return;
  }
  while (job.commandRunning.load()) {
    const int got = pipe.Read(job.text, sizeof job.text - 1);
    if (got == 0) {
      job.outputEnded.store(true);
      break;
    }
    job.textLength = got;
    job.outputReady.store(true, std::memory_order_release);
    job.Wake();
    while (job.outputReady.load(std::memory_order_acquire) && job.commandRunning.load()) {
      job.WaitUntil([&] { return !job.outputReady.load(std::memory_order_acquire) || !job.commandRunning.load(); });
    }
  }
  pipe.Close();
  job.commandRunning.store(false);
  job.Wake();
}
