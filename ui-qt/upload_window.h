// The window of the visit to the upload page (template 104): the captured log, the status
// line, and Upload and Exit, which start and stop an attempt to mail the result file. The
// attempt's end reaches it through a WindowBridge, on its own thread.
#pragma once

#include <QDialog>
#include <memory>

#include "report/upload_job.h"
#include "report/upload_observer.h"
#include "ui-qt/template_controls.h"
#include "ui-qt/window_bridge.h"
#include "wizard/page_controls.h"

class CZentrik_Upload;
class LogView;
class QLineEdit;
class QPushButton;
struct WizardApp;

class UploadWindow : public QDialog, private PageControls, private UploadObserver {
 public:
  /// How long Exit's stop waits, painting, before it shows the attempt as stopped.
  static constexpr int kStopMillis = 1000;

  UploadWindow(WizardApp& wizard, CZentrik_Upload& page);
  /// Detaches the attempt from the window: its worker's later report is dropped.
  ~UploadWindow() override;

  /// Exit, Esc and the close box: while an attempt runs they stop it and the page stays;
  /// otherwise the page ends with 2.
  void reject() override;

  void OnUpload();
  void OnExit();
  void OnAbout();

  /// The window as the page's states change it.
  PageControls& shownControls() { return *this; }

 private:
  void OnInitDialog();

  // What the page's states change, on this window's thread.
  void SetText(int id, std::string_view text) override;
  void EnableControl(int id, bool enabled) override;
  void ShowControl(int id, bool shown) override;
  void SetLines(int id, const std::vector<std::string>& lines) override;
  void ShowMessage(std::string_view text, MessageIcon icon) override;

  // The attempt's end, on this window's thread.
  void UploadEnded(const UploadOutcome& outcome) override;

  WizardApp& wizard_;
  CZentrik_Upload& page_;
  TemplateControls controls_;
  LogView* result_;
  QPushButton* upload_;
  std::shared_ptr<WindowBridge> bridge_;
  std::shared_ptr<UploadJob> attempt_;  // the last attempt started on this visit
  bool stopping_ = false;               // Exit's stop waits its second
};
