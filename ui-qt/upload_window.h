// The window of the visit to the upload page (template 104): the captured log, the status
// line, and Upload and Exit, which start and stop an attempt to mail the result file. What
// the buttons do is the page's controller's; the attempt's end reaches it through a
// WindowBridge, on this window's thread.
#pragma once

#include <memory>

#include "ui-qt/page_window.h"
#include "ui-qt/window_bridge.h"
#include "wizard/upload_controller.h"

class CZentrik_Upload;
struct WizardApp;

class UploadWindow : public PageWindow {
 public:
  UploadWindow(WizardApp& wizard, CZentrik_Upload& page);
  /// Detaches the attempt from the window: its worker's later report is dropped.
  ~UploadWindow() override;

  /// Esc and the close box, as Exit: while an attempt runs they stop it and the page stays.
  void reject() override;

  UploadController& controller() { return controller_; }

 private:
  UploadController controller_;
  std::shared_ptr<WindowBridge> bridge_;
};
