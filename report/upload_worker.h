// The upload worker: one probe child mailing the result file, its output searched for the
// result line, and the outcome reported to the attempt's observer.
#pragma once

#include <memory>

#include "report/upload_job.h"

/// The worker thread's routine: runs the child, finds its result code in the output and
/// reports it through ReportUploadResult.
void UploadWorker(std::shared_ptr<UploadJob> job);

/// Ends an attempt: tells the observer of its success (the output ran to its end, the
/// attempt was not stopped and `code` is 0, with the success message) or its failure (the
/// failure message for `code`).
void ReportUploadResult(UploadJob& job, int code);
