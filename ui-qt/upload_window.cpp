#include "ui-qt/upload_window.h"

#include "ui-qt/log_view.h"
#include "wizard/wizard_app.h"

UploadWindow::UploadWindow(WizardApp& wizard, CZentrik_Upload& page)
    : PageWindow(UploadTemplate(), wizard.captionText),
      controller_(page, *this, *this, *controls().as<LogView>(kResultBox)),
      bridge_(std::make_shared<WindowBridge>(*this, nullptr, &controller_, nullptr)) {
  SetFocusFallback(kResultBox);
  controls().as<LogView>(kResultBox)->setAccessibleName(QStringLiteral("Test results"));
  ConnectButtons([this](int id) { controller_.Press(id); });
  controller_.Start(bridge_);
  controls().control(kOkButton)->setFocus();
}

// A worker may still hold the bridge, so dropping bridge_ alone would leave it posting to a
// destroyed window.
UploadWindow::~UploadWindow() { bridge_->Detach(); }

void UploadWindow::reject() { controller_.Press(kExitButton); }
