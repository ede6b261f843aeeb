/*
 * Keeps the upload's outcome under a lock, so a polling thread reads a whole copy.
 */
#include "batch/batch_upload_observer.h"

void BatchUploadObserver::UploadEnded(const UploadOutcome& outcome) {
  std::lock_guard<std::mutex> lock(mutex_);
  outcome_ = outcome;
}

std::optional<UploadOutcome> BatchUploadObserver::outcome() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outcome_;
}
