// An upload observer that records the attempt's outcome, from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "report/upload_observer.h"

class RecordingUploadObserver : public UploadObserver {
 public:
  void UploadEnded(const UploadOutcome& outcome) override {
    std::lock_guard lock(mutex_);
    outcomes_.push_back(outcome);
    ended_.notify_all();
  }

  /// The attempt's outcome, waiting up to 30 seconds for it.
  std::optional<UploadOutcome> WaitForOutcome() {
    std::unique_lock lock(mutex_);
    ended_.wait_for(lock, std::chrono::seconds(30), [this] { return !outcomes_.empty(); });
    if (outcomes_.empty()) return std::nullopt;
    return outcomes_.back();
  }
  /// Forgets the outcomes, for the next attempt.
  void Reset() {
    std::lock_guard lock(mutex_);
    outcomes_.clear();
  }
  size_t count() const {
    std::lock_guard lock(mutex_);
    return outcomes_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<UploadOutcome> outcomes_;
};
