#include "ui-win32/prompt_window.h"

#include "wizard/wizard_app.h"

PromptWindow::PromptWindow(WizardApp& wizard, CZentrik_Prompt& page)
    : PageWindow(PromptTemplate(), wizard.captionText), controller_(page, *this, *this, log_) {
  SetFocusFallback(kLogWindow);
}

bool PromptWindow::OnInitDialog() {
  MakeBridge(&controller_, nullptr, nullptr);
  log_.Attach(Control(kLogWindow));
  controller_.Start(bridge());
  SetFocus(Control(kRunTestButton));
  return true;
}

void PromptWindow::OnLineChosen(int id, int line) {
  if (id == kVerdictList) controller_.VerdictChosen(line);
}
