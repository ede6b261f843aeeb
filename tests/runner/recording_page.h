// A test-run page without a window: it records every update the run makes, from whatever
// thread, and lets a test wait for the run's end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "runner/run_page.h"
#include "texts/string_table.h"

class RecordingPage : public RunPage {
 public:
  void AppendToLog(std::string_view text) override {
    std::function<void(std::string_view)> hook;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      appends_.emplace_back(text);
      hook = onAppend_;
    }
    if (hook) hook(text);
  }
  void SetStatusLine(std::string_view text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = text;
  }
  void EnableControl(int id, bool enabled) override {
    std::lock_guard<std::mutex> lock(mutex_);
    enabled_[id] = enabled;
  }
  void ShowControl(int id, bool shown) override {
    std::lock_guard<std::mutex> lock(mutex_);
    shown_[id] = shown;
  }
  void SetCaption(int id, std::string_view text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    captions_[id] = text;
  }

  void RunEnded(RunEnd end) override {
    std::lock_guard<std::mutex> lock(mutex_);
    endsSeen_.push_back({end, status_});
    ended_.notify_all();
  }

  /// Waits up to `millis` for the run's end call.
  bool WaitForEnd(uint32_t millis = 60000) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, std::chrono::milliseconds(millis), [this] { return !endsSeen_.empty(); });
  }
  /// The end call's value and the status line at that moment, once per call.
  struct EndSeen {
    RunEnd end;
    std::string status;
  };
  std::vector<EndSeen> ends() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return endsSeen_;
  }
  /// Calls `hook` on the run's thread after each append.
  void OnAppend(std::function<void(std::string_view)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    onAppend_ = std::move(hook);
  }
  /// Waits up to `millis` until the log contains `text`.
  bool WaitForLog(std::string_view text, uint32_t millis = 30000) const {
    for (uint32_t waited = 0; waited < millis; waited += 10) {
      if (log().find(text) != std::string::npos) return true;
      platform::SleepMillis(10);
    }
    return false;
  }

  std::vector<std::string> appends() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return appends_;
  }
  std::string log() const {
    std::string whole;
    for (const std::string& text : appends()) whole += text;
    return whole;
  }
  std::string status() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
  }
  /// -1 when the run never changed it, else 0 or 1.
  int enabled(int id) const { return Look(enabled_, id); }
  int shown(int id) const { return Look(shown_, id); }
  std::string caption(int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = captions_.find(id);
    return found == captions_.end() ? std::string() : found->second;
  }

 private:
  int Look(const std::map<int, bool>& states, int id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = states.find(id);
    return found == states.end() ? -1 : found->second;
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable ended_;
  std::vector<EndSeen> endsSeen_;
  std::function<void(std::string_view)> onAppend_;
  std::vector<std::string> appends_;
  std::string status_;
  std::map<int, bool> enabled_;
  std::map<int, bool> shown_;
  std::map<int, std::string> captions_;
};
