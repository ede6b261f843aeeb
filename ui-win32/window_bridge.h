// WindowBridge: how the run's, the upload's and the fetch's threads reach a window of the
// Win32 face. A report is queued here and the window is woken by one posted message, on
// whose arrival its own thread takes the queue (TakeReports) for a turn of kTurnMillis at
// most; the threads never touch a control and never wait for the window. Output that
// arrives while the window is busy is joined into reports of up to kJoinedOutput bytes, so
// that a fast run costs a few updates per wake-up, not one per chunk. Once the window detaches the bridge (before it
// goes), every later report is dropped. The threads hold the bridge, so it stays valid for whichever lets go last.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "report/upload_observer.h"
#include "runner/run_observer.h"
#include "runner/script_fetch.h"

/// The message that wakes a window for its reports.
inline constexpr UINT kReportsMessage = WM_APP + 1;
/// How long one wake-up runs reports before the window's other messages get their turn.
inline constexpr ULONGLONG kTurnMillis = 20;
/// How much output one report joins, so that one report's showing stays short.
inline constexpr size_t kJoinedOutput = 64 * 1024;

class WindowBridge final : public RunObserver, public UploadObserver, public FetchObserver {
 public:
  /// `window`'s thread runs the calls of the observers (any may be null), the window's own.
  WindowBridge(HWND window, RunObserver* run, UploadObserver* upload, FetchObserver* fetch)
      : window_(window), run_(run), upload_(upload), fetch_(fetch) {}

  /// Called by the window before it goes: every later report is dropped.
  void Detach();
  /// On the window's thread, when kReportsMessage arrives: runs the reports queued so far.
  void TakeReports();

  void CommandStarted(size_t index, std::string_view shownCommand) override;
  void Output(std::string_view bytes) override;
  void RunEnded(RunEnd end) override;
  void UploadEnded(const UploadOutcome& outcome) override;
  void FetchEnded(bool arrived, bool stopped) override;

 private:
  struct Report {
    std::string output;          // bytes of the log, when `call` is empty
    std::function<void()> call;  // any other report
  };
  void Queue(Report report);

  std::mutex mutex_;
  HWND window_;
  bool woken_ = false;  // a wake-up is on its way
  std::deque<Report> reports_;
  RunObserver* run_;
  UploadObserver* upload_;
  FetchObserver* fetch_;
};
