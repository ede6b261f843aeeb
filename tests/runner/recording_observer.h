// A run's observer that records every report the run makes, from whatever thread, and lets
// a test wait for the run's end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "runner/run_observer.h"

class RecordingObserver : public RunObserver {
 public:
  void CommandStarted(size_t index, std::string_view shownCommand) override {
    std::lock_guard<std::mutex> lock(mutex_);
    starts_.emplace_back(index, std::string(shownCommand));
    starts_.back().second += " @" + std::to_string(outputs_.size());
  }
  void Output(std::string_view bytes) override {
    std::function<void(std::string_view)> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      outputs_.emplace_back(bytes);
      hook = onOutput_;
    }
    if (hook) hook(bytes);
  }
  void RunEnded(RunEnd end) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ends_.push_back(end);
    ended_.notify_all();
  }

  /// Waits up to `millis` for the run's end call.
  bool WaitForEnd(uint32_t millis = 60000) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, std::chrono::milliseconds(millis), [this] { return !ends_.empty(); });
  }
  /// Calls `hook` on the run's thread after each output.
  void OnOutput(std::function<void(std::string_view)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    onOutput_ = std::move(hook);
  }
  /// Waits up to `millis` until the log contains `text`.
  bool WaitForLog(std::string_view text, uint32_t millis = 30000) const {
    for (uint32_t waited = 0; waited < millis; waited += 10) {
      if (log().find(text) != std::string::npos) return true;
      platform::SleepMillis(10);
    }
    return false;
  }

  /// Each command's start: its index and its shown command line followed by " @" and the
  /// number of outputs before it.
  std::vector<std::pair<size_t, std::string>> starts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return starts_;
  }
  std::vector<std::string> outputs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outputs_;
  }
  std::string log() const {
    std::string whole;
    for (const std::string& bytes : outputs()) whole += bytes;
    return whole;
  }
  std::vector<RunEnd> ends() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ends_;
  }
  /// The end, once the run has ended.
  std::optional<RunEnd> end() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ends_.empty()) return std::nullopt;
    return ends_.front();
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable ended_;
  std::vector<std::pair<size_t, std::string>> starts_;
  std::vector<std::string> outputs_;
  std::vector<RunEnd> ends_;
  std::function<void(std::string_view)> onOutput_;
};
