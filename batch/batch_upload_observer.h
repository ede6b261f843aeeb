// The upload of a batch run: no window, only the attempt's outcome, for the batch mode to
// wait on and print.
#pragma once

#include <mutex>
#include <optional>

#include "report/upload_observer.h"

class BatchUploadObserver final : public UploadObserver {
 public:
  void UploadEnded(const UploadOutcome& outcome) override;

  /// The outcome once the attempt has reported it.
  std::optional<UploadOutcome> outcome() const;

 private:
  mutable std::mutex mutex_;
  std::optional<UploadOutcome> outcome_;
};
