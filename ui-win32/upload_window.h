// The window of the visit to the upload page (template 104) in the Win32 face: the captured
// log, the status line, and Upload and Exit, which start and stop an attempt to mail the
// result file. The attempt's end reaches it through a WindowBridge.
#pragma once

#include <memory>

#include "report/upload_job.h"
#include "report/upload_observer.h"
#include "ui-win32/dialog_window.h"
#include "ui-win32/log_box.h"

class CZentrik_Upload;
struct WizardApp;

class UploadWindow final : public DialogWindow, private UploadObserver {
 public:
  /// How long Exit's stop waits, painting, before it shows the attempt as stopped.
  static constexpr UINT kStopMillis = 1000;

  UploadWindow(WizardApp& wizard, CZentrik_Upload& page);

  void EnableControl(int id, bool enabled) override;

 private:
  bool OnInitDialog() override;
  void OnCommand(int id) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

  void OnUpload();
  void OnExit();

  // The attempt's end, on this window's thread.
  void UploadEnded(const UploadOutcome& outcome) override;

  WizardApp& wizard_;
  CZentrik_Upload& page_;
  LogBox result_;
  std::shared_ptr<UploadJob> attempt_;  // the last attempt started on this visit
  bool stopping_ = false;               // Exit's stop waits its second
};
