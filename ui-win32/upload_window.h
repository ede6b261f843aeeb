// The window of the visit to the upload page (template 104) in the Win32 face: the captured
// log, the status line, and Upload and Exit, which start and stop an attempt to mail the
// result file. What the buttons do is the page's controller's; the attempt's end reaches it
// through the window's bridge.
#pragma once

#include "ui-win32/log_box.h"
#include "ui-win32/page_window.h"
#include "wizard/upload_controller.h"

class CZentrik_Upload;
struct WizardApp;

class UploadWindow final : public PageWindow {
 public:
  UploadWindow(WizardApp& wizard, CZentrik_Upload& page);

 private:
  bool OnInitDialog() override;
  void OnCommand(int id) override { controller_.Press(id); }

  LogBox result_;
  UploadController controller_;
};
