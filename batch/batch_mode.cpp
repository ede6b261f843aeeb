// The batch mode's dialogue: the password, the setup flow (with the consent to a fetched
// script's foreign commands), the run, the result file and the upload, each ending
// the mode with its status when it fails or a stop comes.
#include "batch/batch_mode.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "batch/batch_options.h"
#include "batch/batch_run_observer.h"
#include "batch/batch_setup.h"
#include "batch/batch_upload_observer.h"
#include "batch/run_report.h"
#include "batch/verdict_summary.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "report/result_file.h"
#include "report/upload_job.h"
#include "runner/process_texts.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "wizard/result_save.h"

using platform::StandardStream;

namespace {

constexpr uint32_t kPollMillis = 10;
// How long a stop may take to leave no thread or child of the run or upload behind.
constexpr uint32_t kStopWaitMillis = 500;

void Say(const std::string& line) { platform::WriteStandard(StandardStream::kError, line + "\n"); }

int Interrupted(const char* line) {
  Say(line);
  return kBatchInterrupted;
}

// The password: QV3ND_PASS, else what the user types at a prompt on the terminal, else none,
// so that the script's $pass fills it. It never shows anywhere, and the commands of the run
// do not inherit the variable.
std::string Password() {
  if (const std::optional<std::string> given = platform::TakeEnvironmentVariable("QV3ND_PASS")) return *given;
  if (!platform::IsTerminal(StandardStream::kInput)) return {};
  return platform::ReadHiddenLine("Password: ").value_or("");
}

enum class BatchRunEnd { kFinished, kNotFinished, kSignalled, kOutputClosed, kOutputFailed };

// Runs the commands with the log on standard output (unless `logToOutput` is false), until
// they have ended or a signal or the output's reader stops them; `body` receives the result
// file's body made of the log, and `report` the verdicts and the machine description.
BatchRunEnd RunCommands(const CZentrik_App& app, bool logToOutput, ResultBody& body, RunReport& report) {
  std::optional<ProgressLine> progress;
  // Beside a log on the same terminal the line would break into the log's lines.
  if (platform::IsTerminal(StandardStream::kError) && !(logToOutput && platform::IsTerminal(StandardStream::kOutput))) {
    progress.emplace(app.commands.size(), platform::TerminalColumns(StandardStream::kError));
  }
  const auto run = std::make_shared<BatchRunObserver>(std::move(progress), logToOutput);
  const std::shared_ptr<RunJob> job = StartTestRun(app, run);
  if (job == nullptr) {
    Say(StringText(kTextRunThreadFailed));
    return BatchRunEnd::kNotFinished;
  }
  while (job->runActive.load() && !platform::StopRequestedBySignal() && !run->outputClosed()) {
    platform::SleepMillis(kPollMillis);
  }
  // Stops the run when it still lives, and in every case leaves no thread or child behind.
  StopTestRunAndWait(*job, kStopWaitMillis);
  body = run->TakeResultBody();
  report.tests = job->verdicts->verdicts();
  report.machineDescription = job->verdicts->machineDescription();
  if (platform::StopRequestedBySignal()) return BatchRunEnd::kSignalled;
  if (run->outputFailed()) return BatchRunEnd::kOutputFailed;
  if (run->outputClosed()) return BatchRunEnd::kOutputClosed;
  return run->end() == RunEnd::kFinished ? BatchRunEnd::kFinished : BatchRunEnd::kNotFinished;
}

bool ReportGoesToOutput(const BatchOptions& options) { return options.json == "-"; }

// Writes the report where -json names (standard output for "-") and gives the exit status:
// `status`, unless the report cannot be written.
int WriteReport(const BatchOptions& options, RunReport& report, int status) {
  report.exitStatus = status;
  const std::string text = FormatRunReport(report);
  if (ReportGoesToOutput(options)) {
    if (platform::WriteStandard(StandardStream::kOutput, text) || platform::ReaderHasGone(StandardStream::kOutput)) {
      return status;
    }
    Say("qv3nd: the report cannot be written to standard output");
  } else if (platform::ReplaceFileContents(*options.json, text) == 0) {
    return status;
  } else {
    Say("qv3nd: the report cannot be written to '" + *options.json + "'");
  }
  return status == kBatchFinished ? kBatchFailed : status;
}

// The verdicts at a glance on standard error, coloured on a terminal unless NO_COLOR is set.
// A terminal echoes Ctrl-C as ^C where its cursor is: after a signal the summary begins on
// the next line.
void ShowSummary(const std::vector<Verdict>& verdicts, bool signalled) {
  const bool terminal = platform::IsTerminal(StandardStream::kError);
  const bool colour = terminal && std::getenv("NO_COLOR") == nullptr;
  const std::string lineEnd = signalled && terminal ? "\n" : "";
  platform::WriteStandard(StandardStream::kError, lineEnd + FormatVerdictSummary(verdicts, colour));
}

// Mails the result file through the upload worker and prints its outcome.
int Upload(const CZentrik_App& app, const std::string& outputPath) {
  const auto upload = std::make_shared<BatchUploadObserver>();
  const std::shared_ptr<UploadJob> job = StartUpload(upload, app.variables, outputPath);
  if (job == nullptr) {
    Say(StringText(kTextUploadThreadFailed));
    return kBatchFailed;
  }
  while (!upload->outcome() && !platform::StopRequestedBySignal()) platform::SleepMillis(kPollMillis);
  StopUploadAndWait(*job, kStopWaitMillis);
  if (platform::StopRequestedBySignal()) return Interrupted("qv3nd: the upload was interrupted");
  const UploadOutcome outcome = *upload->outcome();
  Say(outcome.succeeded ? StringText(kTextUploadEnded) : outcome.message);
  return outcome.succeeded ? kBatchFinished : kBatchFailed;
}

int InterruptedBeforeTheRun(RunReport& report) {
  report.status = "interrupted";
  return Interrupted("qv3nd: interrupted before the run");
}

// Runs the batch mode and gives its exit status; `report` receives what the run did.
int RunBatch(const BatchOptions& options, RunReport& report) {
  // A value too long for the probe is refused before the password is asked for.
  if (const std::optional<std::string> refusal = CheckOptionLengths(options)) {
    Say(*refusal);
    return kBatchRefused;
  }
  const std::string password = Password();
  if (platform::StopRequestedBySignal()) return InterruptedBeforeTheRun(report);
  CZentrik_App app;
  const BatchSetup setup = PrepareBatchRun(app, options, password);
  if (setup == BatchSetup::kInterrupted || platform::StopRequestedBySignal()) return InterruptedBeforeTheRun(report);
  if (setup == BatchSetup::kRefused) return kBatchRefused;
  ResultBody body;
  report.start = std::time(nullptr);
  const BatchRunEnd end = RunCommands(app, !ReportGoesToOutput(options), body, report);
  report.end = std::time(nullptr);
  report.status = end == BatchRunEnd::kFinished ? "finished" : "interrupted";
  // A reader that has gone wants nothing more, as after `| head`.
  if (end != BatchRunEnd::kOutputClosed) ShowSummary(report.tests, end == BatchRunEnd::kSignalled);
  switch (end) {
    case BatchRunEnd::kSignalled:
      return Interrupted("qv3nd: the run was interrupted; no result file was written");
    case BatchRunEnd::kOutputClosed:
      return kBatchInterrupted;
    case BatchRunEnd::kOutputFailed:
      Say("qv3nd: the log cannot be written to standard output; no result file was written");
      return kBatchFailed;
    case BatchRunEnd::kNotFinished:
      Say("qv3nd: the run did not finish; no result file was written");
      return kBatchFailed;
    case BatchRunEnd::kFinished:
      break;
  }
  if (const std::optional<std::string> notSaved = SaveResultFile(body, app.variables)) {
    Say(*notSaved);
    return kBatchFailed;
  }
  report.resultFile = OutputPath();
  return options.upload ? Upload(app, *report.resultFile) : kBatchFinished;
}

}  // namespace

std::optional<int> RunBatchCommandLine(const std::vector<std::string>& words) {
  if (!IsBatchCommandLine(words)) return std::nullopt;
  const std::optional<BatchOptions> options = ReadBatchOptions(words);
  if (!options) {
    platform::WriteStandard(StandardStream::kError, BatchUsage());
    return kBatchRefused;
  }
  platform::CatchStopSignals();
  RunReport report;
  report.status = "refused";
  const int status = RunBatch(*options, report);
  return options->json ? WriteReport(*options, report, status) : status;
}
