#include "wizard/upload_controller.h"

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "wizard/page_face.h"
#include "wizard/page_log.h"
#include "wizard/page_objects.h"
#include "wizard/page_template.h"
#include "wizard/prompt_states.h"
#include "wizard/upload_states.h"
#include "wizard/wizard_app.h"

UploadController::UploadController(CZentrik_Upload& page, PageControls& controls, PageFace& face, PageLog& result)
    : ControlsRelay(controls), page_(page), face_(face), result_(result) {}

void UploadController::Start(std::shared_ptr<UploadObserver> reports) {
  reports_ = std::move(reports);
  result_.SetLog(CapturedLog());
  if (const std::vector<Verdict> verdicts = CapturedVerdicts(); !verdicts.empty()) ShowVerdicts(*this, verdicts);
  ShowUploadReady(*this);
}

void UploadController::Press(int id) {
  if (id == kOkButton) return Upload();
  if (id == kExitButton) return Exit();
  if (id == kAboutButton) face_.ShowAbout();
}

void UploadController::Upload() {
  // Attempts never overlap: the button goes at once.
  if (stopping_ || (attempt_ != nullptr && attempt_->uploading)) return;
  EnableControl(kOkButton, false);
  attempt_ = StartUpload(reports_, page_.wizard().app.variables, OutputPath());
  if (attempt_ == nullptr) {
    EnableControl(kOkButton, true);
    ShowMessage(StringText(kTextUploadThreadFailed), MessageIcon::kError);
    return;
  }
  page_.KeepUntilEnd(attempt_);
  ShowUploading(*this);
}

void UploadController::Exit() {
  if (stopping_) return;
  if (!StopUploadChild(attempt_.get())) {
    face_.EndPage(2);
    return;
  }
  // The second of the stop passes with the window painting and Upload still disabled.
  stopping_ = true;
  face_.StartTimer(kStopMillis, [this] {
    stopping_ = false;
    ShowUploadStopped(*this);
  });
}

void UploadController::EnableControl(int id, bool enabled) {
  ControlsRelay::EnableControl(id, enabled && !(id == kOkButton && stopping_));
}

void UploadController::UploadEnded(const UploadOutcome& outcome) { ShowUploadEnded(*this, outcome); }
