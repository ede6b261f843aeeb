#include "ui-qt/prompt_window.h"

#include <QLabel>

#include "ui-qt/log_view.h"
#include "ui-qt/verdict_list.h"
#include "wizard/wizard_app.h"

PromptWindow::PromptWindow(WizardApp& wizard, CZentrik_Prompt& page)
    : PageWindow(PromptTemplate(), wizard.captionText),
      log_(controls().as<LogView>(kLogWindow)),
      controller_(page, *this, *this, *log_),
      bridge_(std::make_shared<WindowBridge>(*this, &controller_, nullptr, nullptr)) {
  SetFocusFallback(kLogWindow);
  controls().as<QLabel>(kStatusLine)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  log_->setAccessibleName(QStringLiteral("Testing LOG"));
  ConnectButtons([this](int id) { controller_.Press(id); });
  connect(controls().as<VerdictList>(kVerdictList), &QListWidget::currentRowChanged, this,
          [this](int row) { controller_.VerdictChosen(row); });
  controller_.Start(bridge_);
  controls().control(kRunTestButton)->setFocus();
}

// The destructor body runs before the members go, so the bridge is cut off while they still exist.
PromptWindow::~PromptWindow() { bridge_->Detach(); }

void PromptWindow::reject() { controller_.Press(kExitButton); }
