// The window of the visit to the upload page (template 104): the captured log, the status
// line, and Upload and Exit, which start and stop an attempt to mail the result file. The
// upload changes it through UploadPage, on the window's own thread.
#pragma once

#include <QDialog>
#include <memory>

#include "report/upload_job.h"
#include "report/upload_page.h"
#include "ui-qt/queued_pages.h"

class CZentrik_Upload;
class LogView;
class QLineEdit;
class QPushButton;
struct WizardApp;

class UploadWindow : public QDialog, private UploadPage {
 public:
  /// How long Exit's stop waits, painting, before it shows the attempt as stopped.
  static constexpr int kStopMillis = 1000;

  UploadWindow(WizardApp& wizard, CZentrik_Upload& page);
  /// Detaches the attempt from the window: later calls of its worker are dropped.
  ~UploadWindow() override;

  /// Exit, Esc and the close box: while an attempt runs they stop it and the page stays;
  /// otherwise the page ends with 2.
  void reject() override;

  void OnUpload();
  void OnExit();
  void OnAbout();

  /// The window as the upload's calls reach it on the window's thread.
  UploadPage& shownPage() { return *this; }

 private:
  void BuildControls();
  void OnInitDialog();

  // What the upload changes, on this window's thread.
  void SetStatusLine(std::string_view text) override;
  void EnableUpload(bool enabled) override;
  void SetExitCaption(std::string_view caption) override;
  void ShowMessage(std::string_view text, Icon icon) override;

  WizardApp& wizard_;
  CZentrik_Upload& page_;
  LogView* result_ = nullptr;
  QLineEdit* status_ = nullptr;
  QPushButton* upload_ = nullptr;
  QPushButton* exit_ = nullptr;
  QueuedUploadPage queued_{*this, *this};
  std::shared_ptr<UploadPageLink> link_ = std::make_shared<UploadPageLink>(queued_);
  std::shared_ptr<UploadJob> attempt_;  // the last attempt started on this visit
  bool stopping_ = false;               // Exit's stop waits its second
};
