#include "report/upload_worker.h"

#include "jobs/console_pipe.h"
#include "report/upload_text.h"
#include "texts/string_table.h"
#include "wire/result_codes.h"
#include "wire/result_line_scanner.h"

namespace {

// Reads the child's output until it ends or the upload is stopped; the result code it
// reported, or the worker's own code for a stop or an output without a result line.
int ReadResultCode(UploadJob& job, ConsolePipe& pipe) {
  ResultLineScanner scanner;
  int code = kUploadStopped;
  char chunk[1023];
  while (job.uploading) {
    const int got = pipe.Read(chunk, sizeof chunk);
    if (got == 0) {
      code = kUploadNoResult;
      job.outputEnded = true;
      break;
    }
    scanner.Feed({chunk, static_cast<size_t>(got)});
  }
  // A stop that came before the child was published ends it here.
  if (!job.outputEnded) pipe.process->Terminate(0);
  scanner.Finish();
  return scanner.HasCode() ? scanner.code() : code;
}

int RunUploadChild(UploadJob& job) {
  ConsolePipe pipe;
  if (pipe.Create(job.text.c_str()) != 0) return kUploadNotStarted;
  job.childProcess.Store(pipe.process);
  job.work->Adopt(pipe.process);
  const int code = ReadResultCode(job, pipe);
  pipe.Close();
  return code;
}

}  // namespace

void UploadWorker(std::shared_ptr<UploadJob> job) {
  job->outputEnded = false;
  const int code = RunUploadChild(*job);
  job->uploading = false;
  ReportUploadResult(*job, code);
}

void ReportUploadResult(UploadJob& job, int code) {
  UploadOutcome outcome;
  outcome.code = code;
  outcome.succeeded = job.outputEnded && job.childProcess.Load() != nullptr && code == kResultOk;
  outcome.message = outcome.succeeded ? StringText(kTextUploadSucceeded)
                                      : FormatUploadFailureMessage(code, job.outputPath, job.reportMailbox);
  job.observer->UploadEnded(outcome);
}
