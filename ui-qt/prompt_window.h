// The window of one visit to the test-run page (template 103): the log window, the run's
// buttons and status line, and the notes that replace "Back", "Exit" and "About..." once a
// run has finished. The run changes it through RunPage, on the window's own thread.
#pragma once

#include <QDialog>
#include <QTimer>
#include <map>
#include <memory>

#include "runner/run_job.h"
#include "runner/run_page.h"
#include "ui-qt/queued_pages.h"

class CZentrik_Prompt;
class LogView;
class QLabel;
class QPushButton;
struct WizardApp;

class PromptWindow : public QDialog, private RunPage {
 public:
  /// How long "Upload results" during a run waits, painting, before the page goes on.
  static constexpr int kLeaveMillis = 5000;

  PromptWindow(WizardApp& wizard, CZentrik_Prompt& page);
  /// Detaches the run from the window: the run goes on, its later updates are dropped.
  ~PromptWindow() override;

  /// Exit, Esc and the close box: while the run lives they stop it and the page stays;
  /// otherwise the page ends with 2.
  void reject() override;

  void OnRunTest();
  void OnExit();
  void OnBack();
  void OnUploadResults();
  void OnAbout();

  LogView& log() const { return *log_; }
  /// This visit's run, once "Run Test" has started it.
  const std::shared_ptr<RunJob>& run() const { return run_; }

 private:
  void BuildControls();
  void OnInitDialog();
  QWidget* Control(int id) const;

  // What the run changes, on this window's thread.
  void AppendToLog(std::string_view text) override;
  void SetStatusLine(std::string_view text) override;
  void EnableControl(int id, bool enabled) override;
  void ShowControl(int id, bool shown) override;
  void SetCaption(int id, std::string_view text) override;
  void RunEnded(RunEnd end) override;

  WizardApp& wizard_;
  CZentrik_Prompt& page_;
  LogView* log_ = nullptr;
  QLabel* status_ = nullptr;
  std::map<int, QWidget*> controls_;
  QueuedRunPage queued_{*this, *this};
  std::shared_ptr<RunPageLink> link_ = std::make_shared<RunPageLink>(queued_);
  std::shared_ptr<RunJob> run_;  // this visit's run, once "Run Test" started it
  bool runLives_ = false;        // started, and its end not yet seen here
  bool leaving_ = false;         // "Upload results" during the run: the page ends soon
  QTimer leave_;
};
