#include "ui-qt/upload_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/dialog_layout.h"
#include "ui-qt/log_view.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/wizard_app.h"
#include "ui-qt/wizard_icon.h"

namespace {

std::string NotesText() {
  return "For status tracking, information such as network, browser and mail related setting will be gathered and "
         "uploaded to Corvane after clicking \"Upload\". " +
         ContactSentence();
}

}  // namespace

UploadWindow::UploadWindow(WizardApp& wizard, CZentrik_Upload& page) : wizard_(wizard), page_(page) {
  BuildControls();
  OnInitDialog();
}

UploadWindow::~UploadWindow() { link_->Detach(); }

void UploadWindow::BuildControls() {
  setWindowTitle(QStringLiteral("Confirm test results of Corvane connect testing"));
  SetPageWindowStyle(*this);
  auto* layout = new DialogLayout(*this, QSize(321, 207));
  status_ = new QLineEdit(this);
  status_->setObjectName(QStringLiteral("1016"));
  status_->setReadOnly(true);
  status_->setFrame(false);
  status_->setAccessibleName(QStringLiteral("Upload status"));
  layout->Place(status_, QRect(30, 7, 261, 12), kGrowWidth);
  result_ = new LogView(this);
  result_->setObjectName(QStringLiteral("1007"));
  result_->setAccessibleName(QStringLiteral("Test results"));
  layout->Place(result_, QRect(30, 20, 261, 93), kGrow);
  upload_ = new QPushButton(QStringLiteral("Upload"), this);
  upload_->setObjectName(QStringLiteral("1"));
  upload_->setDefault(true);
  layout->Place(upload_, QRect(73, 118, 50, 20), kBottom);
  exit_ = new QPushButton(QStringLiteral("Exit"), this);
  exit_->setObjectName(QStringLiteral("2"));
  layout->Place(exit_, QRect(133, 118, 50, 20), kBottom);
  auto* about = new QPushButton(QStringLiteral("About..."), this);
  about->setObjectName(QStringLiteral("57670"));
  layout->Place(about, QRect(241, 122, 50, 16), kBottom | kRight);
  auto* notesFrame = new QGroupBox(QStringLiteral("[ Notes ]"), this);
  notesFrame->setObjectName(notesFrame->title());
  notesFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->Place(notesFrame, QRect(28, 145, 265, 55), kBottom | kGrowWidth);
  auto* notesText = new QLabel(PageText(NotesText()), this);
  notesText->setObjectName(QStringLiteral("notes"));
  notesText->setWordWrap(true);
  notesText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->Place(notesText, QRect(38, 160, 252, 33), kBottom | kGrowWidth);

  connect(upload_, &QPushButton::clicked, this, &UploadWindow::OnUpload);
  connect(exit_, &QPushButton::clicked, this, &UploadWindow::OnExit);
  connect(about, &QPushButton::clicked, this, &UploadWindow::OnAbout);
}

void UploadWindow::OnInitDialog() {
  setWindowIcon(ApplicationIcon());
  result_->SetLog(CapturedLog());
  SetStatusLine(StringText(kTextConfirmUpload));
  EnableUpload(true);
  upload_->setFocus();
}

void UploadWindow::OnUpload() {
  // Attempts never overlap: the button goes at once, before the upload's own update arrives.
  if (stopping_ || (attempt_ != nullptr && attempt_->uploading)) return;
  EnableUpload(false);
  attempt_ = StartUpload(link_, wizard_.app.variables, OutputPath());
  if (attempt_ == nullptr) {
    EnableUpload(true);
    return;
  }
  page_.KeepUntilEnd(attempt_);
}

void UploadWindow::reject() { OnExit(); }

void UploadWindow::OnExit() {
  if (stopping_) return;
  if (!StopUploadChild(attempt_.get())) {
    QDialog::reject();
    return;
  }
  // The second of the stop passes with the window painting and Upload still disabled.
  stopping_ = true;
  QTimer::singleShot(kStopMillis, this, [this, attempt = attempt_] {
    stopping_ = false;
    ShowUploadStopped(*attempt);
  });
}

void UploadWindow::OnAbout() { ShowAboutBox(this); }

void UploadWindow::SetStatusLine(std::string_view text) { status_->setText(PageText(text)); }

void UploadWindow::EnableUpload(bool enabled) {
  // The worker's report comes within the stop's second: Upload waits for its end.
  const bool usable = enabled && !stopping_;
  if (!usable) MoveFocusOff(*upload_, *result_);
  upload_->setEnabled(usable);
}

void UploadWindow::SetExitCaption(std::string_view caption) { exit_->setText(PageText(caption)); }

void UploadWindow::ShowMessage(std::string_view text, Icon icon) {
  ::ShowMessage(this, wizard_.captionText, std::string(text),
                icon == Icon::kError ? MessageIcon::kError : MessageIcon::kNone);
}
