// The upload page's Upload and Stop: starting an attempt's worker and ending its child.
#include "report/upload_job.h"

#include "report/upload_text.h"
#include "report/upload_worker.h"
#include "script/variables.h"

std::shared_ptr<UploadJob> StartUpload(std::shared_ptr<UploadObserver> observer,
                                       const std::map<std::string, std::string>& variables,
                                       const std::string& outputPath) {
  auto job = std::make_shared<UploadJob>();
  job->uploading = true;
  job->text = FormatUploadCommandLine(variables, outputPath);
  job->outputPath = outputPath;
  job->reportMailbox = VariableValue(variables, "$rpt-email");
  job->observer = std::move(observer);
  // The page never waits for the worker: it ends by itself once its child's output has ended.
  if (!job->work->Start([job] { UploadWorker(job); })) return nullptr;
  return job;
}

bool StopUploadChild(UploadJob* job) {
  if (job == nullptr || !job->uploading) return false;
  // The slot is emptied before the child is ended: the worker, woken by the end of the
  // output, must find it empty and report a failure, whatever the child printed before.
  const auto child = job->childProcess.Take();
  job->uploading = false;
  if (child != nullptr) child->Terminate(0);
  return true;
}

bool StopUploadAndWait(UploadJob& job, uint32_t millis) {
  StopUploadChild(&job);
  // Also a child whose slot a stop has emptied already.
  job.work->TerminateChildren();
  return job.work->WaitUntilGone(millis);
}
