#include "ui-win32/prompt_window.h"

#include <algorithm>

#include "report/result_file.h"
#include "runner/process_texts.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-win32/about_box.h"
#include "wizard/page_objects.h"
#include "wizard/prompt_states.h"
#include "wizard/result_save.h"
#include "wizard/wizard_app.h"

namespace {
constexpr UINT_PTR kLeaveTimer = 1;
}  // namespace

PromptWindow::PromptWindow(WizardApp& wizard, CZentrik_Prompt& page)
    : DialogWindow(PromptTemplate(), wizard.captionText), wizard_(wizard), page_(page) {
  SetFocusFallback(kLogWindow);
}

bool PromptWindow::OnInitDialog() {
  MakeBridge(this, nullptr, nullptr);
  log_.Attach(Control(kLogWindow));
  page_.backRequested = 0;
  ShowReady(*this);
  SetFocus(Control(kRunTestButton));
  return true;
}

void PromptWindow::OnDestroy() { KillTimer(window(), kLeaveTimer); }

void PromptWindow::OnCommand(int id) {
  switch (id) {
    case kRunTestButton:
      return OnRunTest();
    case kUploadResultsButton:
      return OnUploadResults();
    case kBackButton:
      return OnBack();
    case kExitButton:
      return OnExit();
    case kAboutButton:
      return ShowAboutBox(window());
    default:
      return;
  }
}

bool PromptWindow::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_TIMER && wParam == kLeaveTimer) {
    End(1);
    return true;
  }
  return false;
}

void PromptWindow::OnRunTest() {
  // One run per visit: the button goes at once.
  if (run_ != nullptr || leaving_) return;
  EnableControl(kRunTestButton, false);
  run_ = StartTestRun(wizard_.app, bridge());
  if (run_ == nullptr) {
    EnableControl(kRunTestButton, true);
    ShowMessage(StringText(kTextRunThreadFailed), MessageIcon::kError);
    return;
  }
  runLives_ = true;
  page_.KeepUntilEnd(run_);
  ShowRunning(*this);
}

// Exit, Esc and the close box: while the run lives they stop it and the page stays;
// otherwise the page ends with 2.
void PromptWindow::OnExit() {
  if (leaving_) return;
  if (runLives_) {
    run_->RequestStop();
    return;
  }
  End(2);
}

void PromptWindow::OnBack() {
  if (leaving_ || runLives_) return;
  page_.backRequested = 1;
  End(1);
}

void PromptWindow::OnUploadResults() {
  if (leaving_) return;
  if (runLives_) {
    // No result file of a log still being written: stop, say so, and go on after a while,
    // the window painting meanwhile.
    run_->RequestStop();
    SetText(kStatusLine, StringText(kTextClosingSoon));
    leaving_ = true;
    SetTimer(window(), kLeaveTimer, kLeaveMillis, nullptr);
    return;
  }
  SetCapturedLog(log_.bytes());
  SetCapturedVerdicts(verdicts_);
  ResultBody body;
  body.AddLog(log_.bytes());
  // Without a result file there is nothing to upload: the page stays, the message on its
  // status line, and "Upload results" may be pressed again once the disk has room.
  if (const std::optional<std::string> notSaved = SaveResultFile(body, wizard_.app.variables)) {
    ShowMessage(*notSaved, MessageIcon::kError);
    SetText(kStatusLine, *notSaved);
    return;
  }
  End(1);
}

void PromptWindow::SetText(int id, std::string_view text) {
  // The page says it is closing: the run's end changes that no more.
  if (id == kStatusLine && leaving_) return;
  DialogWindow::SetText(id, text);
}

void PromptWindow::OnLineChosen(int id, int line) {
  // Line 0 is the count; a command that never started has no header in the log.
  if (id != kVerdictList || line < 1 || static_cast<size_t>(line) > verdicts_.size()) return;
  const Verdict& chosen = verdicts_[static_cast<size_t>(line) - 1];
  // Commands shown alike each have a header of their own, in order.
  const auto before = std::count_if(verdicts_.begin(), verdicts_.begin() + line - 1,
                                    [&](const Verdict& verdict) { return verdict.command == chosen.command; });
  log_.ScrollToLine(LogDisplayText(StringText(kTextStartTesting) + chosen.command), static_cast<int>(before));
}

void PromptWindow::RunEnded(RunEnd end) {
  verdicts_ = run_->verdicts->verdicts();
  // The log gives way to the verdict list; a log shown to its end stays at its end.
  const bool atEnd = log_.AtEnd();
  ShowRunEnd(*this, end, verdicts_);
  runLives_ = false;
  log_.Finish();
  if (atEnd) log_.ShowEnd();
}
