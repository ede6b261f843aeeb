/*
 * Runs one visit to the upload page. The constructor fills the window from the captured log and
 * verdicts, OnUpload starts an attempt, and the bridge brings its end back as UploadEnded. The
 * page's states are shown by free functions that receive this window and change it through its
 * PageControls overrides. attempt_ and stopping_ decide what a click does: a running attempt
 * blocks a second start, and a stop in progress blocks both Upload and Exit.
 */
#include "ui-qt/upload_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/log_view.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "ui-qt/verdict_list.h"
#include "ui-qt/wizard_icon.h"
#include "wizard/page_objects.h"
#include "wizard/prompt_states.h"
#include "wizard/upload_states.h"
#include "wizard/wizard_app.h"

// controls_ must be declared before result_ and upload_, which are looked up in it. The bridge has
// null run and fetch observers, so UploadEnded is the one report that may come through it.
UploadWindow::UploadWindow(WizardApp& wizard, CZentrik_Upload& page)
    : wizard_(wizard),
      page_(page),
      controls_(*this, UploadTemplate()),
      result_(controls_.as<LogView>(kResultBox)),
      upload_(controls_.as<QPushButton>(kOkButton)),
      bridge_(std::make_shared<WindowBridge>(*this, nullptr, static_cast<UploadObserver*>(this), nullptr)) {
  SetPageWindowStyle(*this);
  result_->setAccessibleName(QStringLiteral("Test results"));
  connect(upload_, &QPushButton::clicked, this, &UploadWindow::OnUpload);
  connect(controls_.as<QPushButton>(kExitButton), &QPushButton::clicked, this, &UploadWindow::OnExit);
  connect(controls_.as<QPushButton>(kAboutButton), &QPushButton::clicked, this, &UploadWindow::OnAbout);
  OnInitDialog();
}

// A worker may still hold the bridge, so dropping bridge_ alone would leave it posting to a
// destroyed window.
UploadWindow::~UploadWindow() { bridge_->Detach(); }

void UploadWindow::OnInitDialog() {
  setWindowIcon(ApplicationIcon());
  result_->SetLog(CapturedLog());
  if (const std::vector<Verdict> verdicts = CapturedVerdicts(); !verdicts.empty()) ShowVerdicts(*this, verdicts);
  ShowUploadReady(*this);
  upload_->setFocus();
}

void UploadWindow::OnUpload() {
  // Attempts never overlap: the button goes at once.
  if (stopping_ || (attempt_ != nullptr && attempt_->uploading)) return;
  EnableControl(kOkButton, false);
  attempt_ = StartUpload(bridge_, wizard_.app.variables, OutputPath());
  if (attempt_ == nullptr) {
    // Without an attempt no UploadEnded will come, so the button is given back here.
    EnableControl(kOkButton, true);
    ShowMessage(StringText(kTextUploadThreadFailed), MessageIcon::kError);
    return;
  }
  page_.KeepUntilEnd(attempt_);
  ShowUploading(*this);
}

// Esc and the close box reach this override, so they act like the Exit button. OnExit must call
// QDialog::reject() by its qualified name, or the two would recurse.
void UploadWindow::reject() { OnExit(); }

void UploadWindow::OnExit() {
  if (stopping_) return;
  if (!StopUploadChild(attempt_.get())) {
    QDialog::reject();
    return;
  }
  // The second of the stop passes with the window painting and Upload still disabled.
  stopping_ = true;
  // Passing this as context drops the call if the window goes first. stopping_ is cleared before
  // the stopped state is shown, because EnableControl keeps Upload disabled while it is set.
  QTimer::singleShot(kStopMillis, this, [this] {
    stopping_ = false;
    ShowUploadStopped(*this);
  });
}

void UploadWindow::OnAbout() { ShowAboutBox(this); }

void UploadWindow::SetText(int id, std::string_view text) {
  if (id == kUploadStatusLine) {
    controls_.as<QLineEdit>(id)->setText(PageText(text));
  } else if (auto* button = qobject_cast<QPushButton*>(controls_.control(id))) {
    button->setText(PageText(text));
  }
}

void UploadWindow::EnableControl(int id, bool enabled) {
  QWidget* control = controls_.control(id);
  if (control == nullptr) return;
  // The worker's report comes within the stop's second: Upload waits for its end.
  const bool usable = enabled && !(id == kOkButton && stopping_);
  if (!usable) MoveFocusOff(*control, *result_);
  control->setEnabled(usable);
}

void UploadWindow::ShowControl(int id, bool shown) {
  if (QWidget* control = controls_.control(id)) control->setVisible(shown);
}

void UploadWindow::SetLines(int id, const std::vector<std::string>& lines) {
  if (auto* list = dynamic_cast<VerdictList*>(controls_.control(id))) list->SetLines(lines);
}

void UploadWindow::ShowMessage(std::string_view text, MessageIcon icon) {
  ::ShowMessage(this, wizard_.captionText, std::string(text), icon);
}

void UploadWindow::UploadEnded(const UploadOutcome& outcome) { ShowUploadEnded(*this, outcome); }
