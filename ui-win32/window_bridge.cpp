/*
 * Carries reports from worker threads to a window's thread through one queue under a mutex. Queue
 * adds a report and posts a wake-up unless woken_ says one is pending; TakeReports then runs the
 * reports in order, outside the lock. Detach clears window_, after which nothing is queued or
 * taken.
 */
#include "ui-win32/window_bridge.h"

#include <utility>

void WindowBridge::Detach() {
  std::lock_guard<std::mutex> lock(mutex_);
  window_ = nullptr;
  reports_.clear();
}

void WindowBridge::TakeReports() {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    Report report;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (reports_.empty() || window_ == nullptr) {
        // Cleared under the same lock as the check, so a report queued right afterwards posts its
        // own wake-up.
        woken_ = false;
        return;
      }
      // The window's other messages get their turn; the rest follows with the next wake-up.
      if (GetTickCount64() - start >= kTurnMillis) {
        woken_ = PostMessageW(window_, kReportsMessage, 0, 0) != FALSE;
        return;
      }
      // Moved out so that the call runs unlocked: it may end in Detach, which takes this mutex
      // itself.
      report = std::move(reports_.front());
      reports_.pop_front();
    }
    if (report.call) {
      report.call();
    } else {
      run_->Output(report.output);
    }
  }
}

void WindowBridge::Queue(Report report) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (window_ == nullptr) return;
  // Only the last report is joined, so output never moves past a call. The size is tested before
  // joining: 65,535 bytes still take a whole further chunk.
  if (!report.call && !reports_.empty() && !reports_.back().call && reports_.back().output.size() < kJoinedOutput) {
    reports_.back().output += report.output;
  } else {
    reports_.push_back(std::move(report));
  }
  // A failed post leaves woken_ false, and the next report tries again.
  if (!woken_) woken_ = PostMessageW(window_, kReportsMessage, 0, 0) != FALSE;
}

void WindowBridge::CommandStarted(size_t index, std::string_view shownCommand) {
  Queue(Report{{}, [run = run_, index, shown = std::string(shownCommand)] { run->CommandStarted(index, shown); }});
}

void WindowBridge::Output(std::string_view bytes) { Queue(Report{std::string(bytes), {}}); }

void WindowBridge::RunEnded(RunEnd end) {
  Queue(Report{{}, [run = run_, end] { run->RunEnded(end); }});
}

void WindowBridge::UploadEnded(const UploadOutcome& outcome) {
  Queue(Report{{}, [upload = upload_, outcome] { upload->UploadEnded(outcome); }});
}

void WindowBridge::FetchEnded(bool arrived, bool stopped) {
  Queue(Report{{}, [fetch = fetch_, arrived, stopped] { fetch->FetchEnded(arrived, stopped); }});
}
