// An upload of the result file: the record an upload attempt shares between the upload page
// and its worker thread, and the page's start and stop of an attempt. The worker starts the
// program itself in probe mode with the SMTP case, which mails the file, and reports the
// child's result code. Each attempt has a record of its own, held by the page and the
// worker, so a worker that outlives its attempt still finds it.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "jobs/child_slot.h"
#include "jobs/work_group.h"
#include "report/upload_observer.h"

struct UploadJob {
  /// The attempt is running: set when it starts, cleared by a stop and by the worker at its end.
  std::atomic<bool> uploading{false};
  /// The probe child, once it runs; null again after a stop.
  ChildSlot childProcess;
  /// The worker saw the end of the child's output.
  std::atomic<bool> outputEnded{false};
  /// The child's command line.
  std::string text;
  /// The result file and the report mailbox, as the failure message names them.
  std::string outputPath;
  std::string reportMailbox;
  /// Whom the attempt reports its end to.
  std::shared_ptr<UploadObserver> observer;
  /// The worker thread and its child (StopUploadAndWait).
  std::shared_ptr<WorkGroup> work = std::make_shared<WorkGroup>();
};

/// Starts an upload of the result file at `outputPath` with the account, report server and
/// report mailbox of `variables`, on a worker thread of its own, which reports its end to
/// `observer`. Returns the attempt's record, for the page to stop it; null when no thread
/// can be started (the page then shows kTextUploadThreadFailed and stays as it was).
std::shared_ptr<UploadJob> StartUpload(std::shared_ptr<UploadObserver> observer,
                                       const std::map<std::string, std::string>& variables,
                                       const std::string& outputPath);

/// The page's stop: ends a running attempt's child by force and returns at once; the worker
/// then reports a failure. False, doing nothing, when `job` is null or no longer uploading
/// (Exit then closes the page). A window then waits one second, painting and with Upload
/// still disabled, before it shows the attempt as stopped.
bool StopUploadChild(UploadJob* job);

/// For the owner at its end (program end, window gone): stops the attempt if it still runs
/// and waits at most `millis` until its worker has ended and its child (with its process
/// group) is gone. True when nothing is left. The worker still reports to its observer.
bool StopUploadAndWait(UploadJob& job, uint32_t millis);
