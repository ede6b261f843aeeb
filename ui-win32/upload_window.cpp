#include "ui-win32/upload_window.h"

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-win32/about_box.h"
#include "wizard/page_objects.h"
#include "wizard/prompt_states.h"
#include "wizard/upload_states.h"
#include "wizard/wizard_app.h"

namespace {
constexpr UINT_PTR kStopTimer = 1;
}  // namespace

UploadWindow::UploadWindow(WizardApp& wizard, CZentrik_Upload& page)
    : DialogWindow(UploadTemplate(), wizard.captionText), wizard_(wizard), page_(page) {
  SetFocusFallback(kResultBox);
}

bool UploadWindow::OnInitDialog() {
  MakeBridge(nullptr, this, nullptr);
  result_.Attach(Control(kResultBox));
  result_.SetLog(CapturedLog());
  if (const std::vector<Verdict> verdicts = CapturedVerdicts(); !verdicts.empty()) ShowVerdicts(*this, verdicts);
  ShowUploadReady(*this);
  SetFocus(Control(kOkButton));
  return true;
}

void UploadWindow::OnDestroy() { KillTimer(window(), kStopTimer); }

void UploadWindow::OnCommand(int id) {
  switch (id) {
    case kOkButton:
      return OnUpload();
    case kExitButton:
      return OnExit();
    case kAboutButton:
      return ShowAboutBox(window());
    default:
      return;
  }
}

bool UploadWindow::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_TIMER && wParam == kStopTimer) {
    KillTimer(window(), kStopTimer);
    stopping_ = false;
    ShowUploadStopped(*this);
    return true;
  }
  return false;
}

void UploadWindow::OnUpload() {
  // Attempts never overlap: the button goes at once.
  if (stopping_ || (attempt_ != nullptr && attempt_->uploading)) return;
  EnableControl(kOkButton, false);
  attempt_ = StartUpload(bridge(), wizard_.app.variables, OutputPath());
  if (attempt_ == nullptr) {
    EnableControl(kOkButton, true);
    ShowMessage(StringText(kTextUploadThreadFailed), MessageIcon::kError);
    return;
  }
  page_.KeepUntilEnd(attempt_);
  ShowUploading(*this);
}

// Exit, Esc and the close box: while an attempt runs they stop it and the page stays;
// otherwise the page ends with 2.
void UploadWindow::OnExit() {
  if (stopping_) return;
  if (!StopUploadChild(attempt_.get())) {
    End(2);
    return;
  }
  // The second of the stop passes with the window painting and Upload still disabled.
  stopping_ = true;
  SetTimer(window(), kStopTimer, kStopMillis, nullptr);
}

void UploadWindow::EnableControl(int id, bool enabled) {
  // The worker's report comes within the stop's second: Upload waits for its end.
  DialogWindow::EnableControl(id, enabled && !(id == kOkButton && stopping_));
}

void UploadWindow::UploadEnded(const UploadOutcome& outcome) { ShowUploadEnded(*this, outcome); }
