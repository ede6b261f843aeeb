// A page's window without a window, for the pages' controllers: it records what they do to
// its controls (RecordingControls), to its log and to its end, in order; it holds the timer
// they start for the test to let its time pass; and ReportQueue hands the reports of the
// page's threads to the test's thread, as a window's bridge hands them to the window's.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "report/upload_observer.h"
#include "runner/run_observer.h"
#include "tests/wizard/recording_controls.h"
#include "wizard/page_face.h"
#include "wizard/page_log.h"

class FakeWindow : public RecordingControls, public PageFace, public PageLog {
 public:
  void EndPage(int result) override {
    ended = result;
    events.push_back("end " + std::to_string(result));
  }
  void ShowAbout() override { events.push_back("about"); }
  void StartTimer(unsigned millis, std::function<void()> then) override {
    timerMillis = millis;
    timeUp_ = std::move(then);
  }
  /// Lets the timer's time pass; false when none was started.
  bool TimeUp() {
    if (!timeUp_) return false;
    const std::function<void()> then = std::move(timeUp_);
    timeUp_ = nullptr;
    then();
    return true;
  }

  void Append(std::string_view bytes) override { log.append(bytes); }
  void Finish() override { events.push_back("finish log"); }
  void SetLog(std::string_view bytes) override { log.assign(bytes); }
  bool ScrollToLine(const std::u16string& text, int occurrence) override {
    std::string line;
    for (const char16_t c : text) line += static_cast<char>(c);  // the tests' headers are ASCII
    events.push_back("scroll to " + line + " #" + std::to_string(occurrence));
    return true;
  }
  bool AtEnd() const override { return atEnd; }
  void ShowEnd() override { events.push_back("show log end"); }
  const std::string& bytes() const override { return log; }

  int ended = 0;  // the page's result once it has ended
  unsigned timerMillis = 0;
  std::string log;
  bool atEnd = true;  // what the log says of its view

 private:
  std::function<void()> timeUp_;
};

class ReportQueue final : public RunObserver, public UploadObserver {
 public:
  /// Whose reports these are; either may be null.
  ReportQueue(RunObserver* run, UploadObserver* upload) : run_(run), upload_(upload) {}

  void CommandStarted(size_t index, std::string_view shown) override {
    Queue([this, index, shown = std::string(shown)] { run_->CommandStarted(index, shown); });
  }
  void Output(std::string_view bytes) override {
    Queue([this, bytes = std::string(bytes)] { run_->Output(bytes); });
  }
  void RunEnded(RunEnd end) override {
    Queue([this, end] { run_->RunEnded(end); });
  }
  void UploadEnded(const UploadOutcome& outcome) override {
    Queue([this, outcome] { upload_->UploadEnded(outcome); });
  }

  /// Runs the reports on the calling thread as they come, until `done` holds; false when it
  /// does not within `millis`.
  bool RunUntil(const std::function<bool()>& done, int millis = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (!done()) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!came_.wait_until(lock, deadline, [this] { return !reports_.empty(); })) return false;
      const std::function<void()> report = std::move(reports_.front());
      reports_.pop_front();
      lock.unlock();
      report();
    }
    return true;
  }

 private:
  void Queue(std::function<void()> report) {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back(std::move(report));
    came_.notify_all();
  }

  RunObserver* run_;
  UploadObserver* upload_;
  std::mutex mutex_;
  std::condition_variable came_;
  std::deque<std::function<void()>> reports_;
};
