// The upload worker: one probe child mailing the result file, its output searched for the
// result line, and the outcome reported on the page.
#pragma once

#include <memory>

#include "report/upload_job.h"

/// The worker thread's routine: runs the child, finds its result code in the output and
/// reports it through ReportUploadResult.
void UploadWorker(std::shared_ptr<UploadJob> job);

/// Ends an attempt on its page: the success message when the output ran to its end, the
/// attempt was not stopped and `code` is 0; otherwise the failure message for `code`.
void ReportUploadResult(UploadJob& job, int code);
