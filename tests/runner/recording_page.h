// A test-run page without a window: it records every update the run makes, from whatever
// thread, and lets a test wait for the run's end state.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "runner/run_page.h"
#include "texts/string_table.h"

class RecordingPage : public RunPage {
 public:
  void AppendToLog(std::string_view text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    appends_.emplace_back(text);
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

  /// Waits up to `millis` for the Finished (126) or Interrupted (124) status line.
  bool WaitForEnd(uint32_t millis = 60000) const {
    for (uint32_t waited = 0; waited < millis; waited += 10) {
      const std::string now = status();
      if (now == StringText(124) || now == StringText(126)) return true;
      platform::SleepMillis(10);
    }
    return false;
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
  std::vector<std::string> appends_;
  std::string status_;
  std::map<int, bool> enabled_;
  std::map<int, bool> shown_;
  std::map<int, std::string> captions_;
};
