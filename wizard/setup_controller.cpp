#include "wizard/setup_controller.h"

#include "runner/process_texts.h"
#include "runner/run_preparation.h"
#include "script/zentrik_app.h"
#include "wizard/page_controls.h"
#include "wizard/page_face.h"
#include "wizard/page_objects.h"
#include "wizard/page_template.h"
#include "wizard/setup_face.h"
#include "wizard/wizard_app.h"

namespace {

// The field that takes the focus after a message about `field`.
int FieldId(SetupField field) {
  switch (field) {
    case SetupField::kAccount:
      return kAccountField;
    case SetupField::kDomain:
      return kDomainField;
    case SetupField::kPassword:
      return kPasswordField;
    case SetupField::kOutputPath:
      return kOutputPathField;
    case SetupField::kNone:
      break;
  }
  return kNoControlId;
}

}  // namespace

SetupController::SetupController(CZentrik_Setup& page, PageControls& controls, PageFace& face, SetupFace& setup)
    : page_(page), controls_(controls), face_(face), setup_(setup), flow_(page.wizard().app, *this, true) {}

void SetupController::Start(std::shared_ptr<FetchObserver> reports) {
  reports_ = std::move(reports);
  CZentrik_App& app = page_.wizard().app;
  SetupFields fields;
  const bool ready = FillFromScript(app, app.scriptPath, fields);
  controls_.SetText(kOutputPathField, app.resultPath);
  controls_.SetText(kScriptPathField, app.scriptPath);
  controls_.SetText(kAccountField, fields.account);
  controls_.SetText(kDomainField, fields.domain);
  controls_.SetText(kPasswordField, fields.password);
  setup_.SetChecked(kFullAddressBox, fields.useFullAddress);
  controls_.SetText(kHintLine, SetupHint(ready));
}

void SetupController::Press(int id) {
  if (id == kOkButton) return RunTest();
  if (id == kBrowseOutputButton) return BrowseOutput();
  if (id == kBrowseScriptButton) return BrowseScript();
  if (id == kExitButton) return face_.EndPage(2);
  if (id == kAboutButton && !busy_) face_.ShowAbout();
}

void SetupController::RunTest() {
  if (busy_) return;
  Go(flow_.RunTest(reports_));
}

void SetupController::Go(SetupFlow::Step step) {
  switch (step) {
    case SetupFlow::Step::kFetching:
      page_.KeepUntilEnd(flow_.fetch());
      SetBusy(true);
      return;
    case SetupFlow::Step::kStays:
      return;
    case SetupFlow::Step::kReady:
      face_.EndPage(1);
      return;
  }
}

void SetupController::FetchEnded(bool arrived, bool stopped) {
  SetBusy(false);
  // A stopped fetch ended the page already.
  if (!stopped) Go(flow_.FetchEnded(arrived));
}

void SetupController::PageEnds() {
  if (!flow_.fetching()) return;
  flow_.StopFetch();
  SetBusy(false);
}

void SetupController::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  setup_.SetBusy(busy);
}

void SetupController::BrowseOutput() {
  if (const auto chosen = setup_.ChooseFile(page_.wizard().app.resultPath, "*.out", false)) {
    controls_.SetText(kOutputPathField, *chosen);
    SetOutputPath(*chosen);
  }
}

void SetupController::BrowseScript() {
  if (const auto chosen = setup_.ChooseFile(page_.wizard().app.scriptPath, "*.conf", true)) {
    controls_.SetText(kScriptPathField, *chosen);
    SetChosenScriptPath(*chosen);
  }
}

SetupFields SetupController::Fields() const {
  return SetupFields{setup_.FieldText(kOutputPathField), setup_.FieldText(kScriptPathField),
                     setup_.FieldText(kAccountField),    setup_.FieldText(kDomainField),
                     setup_.FieldText(kPasswordField),   setup_.Checked(kFullAddressBox)};
}

void SetupController::ShowScriptPath(const std::string& path) { controls_.SetText(kScriptPathField, path); }

void SetupController::ShowFetchFailure(const std::string& address, const std::string& localScript,
                                       const std::string& reason) {
  setup_.ShowFetchFailure(address, localScript, reason);
}

void SetupController::ShowFilled(const SetupFields& fields) {
  // An empty field shows what the script filled in; a typed one keeps all the user typed.
  const auto showFilled = [this](int id, const std::string& value) {
    if (setup_.FieldText(id).empty()) controls_.SetText(id, value);
  };
  showFilled(kAccountField, fields.account);
  showFilled(kDomainField, fields.domain);
  showFilled(kPasswordField, fields.password);
}

void SetupController::ShowMessage(const SetupMessage& message) {
  controls_.ShowMessage(message.text, message.icon);
  if (const int field = FieldId(message.focus); field != kNoControlId) setup_.FocusField(field);
}

bool SetupController::AskConsent(const std::string& origin, const std::vector<std::string>& lines) {
  return setup_.AskYesNo(ConsentQuestion(origin, lines));
}
