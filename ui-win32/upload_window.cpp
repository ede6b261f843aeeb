#include "ui-win32/upload_window.h"

#include "wizard/wizard_app.h"

UploadWindow::UploadWindow(WizardApp& wizard, CZentrik_Upload& page)
    : PageWindow(UploadTemplate(), wizard.captionText), controller_(page, *this, *this, result_) {
  SetFocusFallback(kResultBox);
}

bool UploadWindow::OnInitDialog() {
  MakeBridge(nullptr, &controller_, nullptr);
  result_.Attach(Control(kResultBox));
  controller_.Start(bridge());
  SetFocus(Control(kOkButton));
  return true;
}
