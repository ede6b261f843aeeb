#include "wizard/prompt_controller.h"

#include <algorithm>

#include "report/result_file.h"
#include "runner/process_texts.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "wizard/log_text.h"
#include "wizard/page_face.h"
#include "wizard/page_log.h"
#include "wizard/page_objects.h"
#include "wizard/page_template.h"
#include "wizard/prompt_states.h"
#include "wizard/result_save.h"
#include "wizard/wizard_app.h"

PromptController::PromptController(CZentrik_Prompt& page, PageControls& controls, PageFace& face, PageLog& log)
    : ControlsRelay(controls), page_(page), face_(face), log_(log) {}

void PromptController::Start(std::shared_ptr<RunObserver> reports) {
  reports_ = std::move(reports);
  page_.backRequested = 0;
  ShowReady(*this);
}

void PromptController::Press(int id) {
  if (id == kRunTestButton) return RunTest();
  if (id == kUploadResultsButton) return UploadResults();
  if (id == kBackButton) return Back();
  if (id == kExitButton) return Exit();
  if (id == kAboutButton) face_.ShowAbout();
}

void PromptController::RunTest() {
  // One run per visit: the button goes at once.
  if (run_ != nullptr || leaving_) return;
  EnableControl(kRunTestButton, false);
  run_ = StartTestRun(page_.wizard().app, reports_);
  if (run_ == nullptr) {
    EnableControl(kRunTestButton, true);
    ShowMessage(StringText(kTextRunThreadFailed), MessageIcon::kError);
    return;
  }
  runLives_ = true;
  page_.KeepUntilEnd(run_);
  ShowRunning(*this);
}

void PromptController::Exit() {
  if (leaving_) return;
  if (runLives_) {
    run_->RequestStop();
    return;
  }
  face_.EndPage(2);
}

void PromptController::Back() {
  if (leaving_ || runLives_) return;
  page_.backRequested = 1;
  face_.EndPage(1);
}

void PromptController::UploadResults() {
  if (leaving_) return;
  if (runLives_) {
    // No result file of a log still being written: stop, say so, and go on after a while,
    // the window painting meanwhile.
    run_->RequestStop();
    SetText(kStatusLine, StringText(kTextClosingSoon));
    leaving_ = true;
    face_.StartTimer(kLeaveMillis, [this] { face_.EndPage(1); });
    return;
  }
  SetCapturedLog(log_.bytes());
  SetCapturedVerdicts(verdicts_);
  ResultBody body;
  body.AddLog(log_.bytes());
  // Without a result file there is nothing to upload: the page stays, the message on its
  // status line, and "Upload results" may be pressed again once the disk has room.
  if (const std::optional<std::string> notSaved = SaveResultFile(body, page_.wizard().app.variables)) {
    ShowMessage(*notSaved, MessageIcon::kError);
    SetText(kStatusLine, *notSaved);
    return;
  }
  face_.EndPage(1);
}

void PromptController::SetText(int id, std::string_view text) {
  if (id == kStatusLine && leaving_) return;
  ControlsRelay::SetText(id, text);
}

void PromptController::VerdictChosen(int line) {
  // Line 0 is the count; a command that never started has no header in the log.
  if (line < 1 || static_cast<size_t>(line) > verdicts_.size()) return;
  const Verdict& chosen = verdicts_[static_cast<size_t>(line) - 1];
  // Commands shown alike each have a header of their own, in order.
  const auto before = std::count_if(verdicts_.begin(), verdicts_.begin() + line - 1,
                                    [&](const Verdict& verdict) { return verdict.command == chosen.command; });
  log_.ScrollToLine(LogDisplayText(StringText(kTextStartTesting) + chosen.command), static_cast<int>(before));
}

void PromptController::Output(std::string_view bytes) { log_.Append(bytes); }

void PromptController::RunEnded(RunEnd end) {
  verdicts_ = run_->verdicts->verdicts();
  // The log gives way to the verdict list; a log shown to its end stays at its end.
  const bool atEnd = log_.AtEnd();
  ShowRunEnd(*this, end, verdicts_);
  runLives_ = false;
  log_.Finish();
  if (atEnd) log_.ShowEnd();
}
