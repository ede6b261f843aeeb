// WindowBridge: how the run's, the upload's and the fetch's threads reach a window. Each
// report is handed to the window's thread as a queued call to the window's own observer and
// never waited for; once the window detaches the bridge (before it goes), every later report
// is dropped, and a call still queued goes with the window. The threads hold the bridge, so
// it stays valid for whichever lets go last.
#pragma once

#include <QObject>
#include <mutex>
#include <string>
#include <utility>

#include "report/upload_observer.h"
#include "runner/run_observer.h"
#include "runner/script_fetch.h"

class WindowBridge final : public RunObserver, public UploadObserver, public FetchObserver {
 public:
  /// `window`'s thread runs the calls; the observers (any may be null) are the window's
  /// own, called there.
  WindowBridge(QObject& window, RunObserver* run, UploadObserver* upload, FetchObserver* fetch)
      : window_(&window), run_(run), upload_(upload), fetch_(fetch) {}

  /// Called by the window before it goes: waits for a hand-over in progress, then drops
  /// every later report.
  void Detach() {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = nullptr;
  }

  void CommandStarted(size_t index, std::string_view shownCommand) override {
    Post([run = run_, index, shown = std::string(shownCommand)] { run->CommandStarted(index, shown); });
  }
  void Output(std::string_view bytes) override {
    Post([run = run_, bytes = std::string(bytes)] { run->Output(bytes); });
  }
  void RunEnded(RunEnd end) override {
    Post([run = run_, end] { run->RunEnded(end); });
  }
  void UploadEnded(const UploadOutcome& outcome) override {
    Post([upload = upload_, outcome] { upload->UploadEnded(outcome); });
  }
  void FetchEnded(bool arrived, bool stopped) override {
    Post([fetch = fetch_, arrived, stopped] { fetch->FetchEnded(arrived, stopped); });
  }

 private:
  template <typename Call>
  void Post(Call call) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (window_ != nullptr) QMetaObject::invokeMethod(window_, std::move(call), Qt::QueuedConnection);
  }

  std::mutex mutex_;
  QObject* window_;
  RunObserver* run_;
  UploadObserver* upload_;
  FetchObserver* fetch_;
};
