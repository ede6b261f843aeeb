// The window of one visit to the test-run page (template 103): the log window, the run's
// buttons and status line, and the notes that replace "Back", "Exit" and "About..." once a
// run has finished. The run's reports reach it through a WindowBridge, on its own thread.
#pragma once

#include <QDialog>
#include <QTimer>
#include <memory>

#include "runner/run_job.h"
#include "runner/run_observer.h"
#include "ui-qt/template_controls.h"
#include "ui-qt/window_bridge.h"
#include "wizard/page_controls.h"

class CZentrik_Prompt;
class LogView;
class QLabel;
struct WizardApp;

class PromptWindow : public QDialog, private PageControls, private RunObserver {
 public:
  /// How long "Upload results" during a run waits, painting, before the page goes on.
  static constexpr int kLeaveMillis = 5000;

  PromptWindow(WizardApp& wizard, CZentrik_Prompt& page);
  /// Detaches the run from the window: the run goes on, its later reports are dropped.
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
  void OnInitDialog();

  // What the page's states change, on this window's thread.
  void SetText(int id, std::string_view text) override;
  void EnableControl(int id, bool enabled) override;
  void ShowControl(int id, bool shown) override;
  void SetLines(int id, const std::vector<std::string>& lines) override;
  void ShowMessage(std::string_view text, MessageIcon icon) override;

  // A line of the verdict list chosen: the log shows that command's header at its top.
  void OnVerdictChosen(int row);

  // What the run reports, on this window's thread.
  void CommandStarted(size_t, std::string_view) override {}
  void Output(std::string_view bytes) override;
  void RunEnded(RunEnd end) override;

  WizardApp& wizard_;
  CZentrik_Prompt& page_;
  TemplateControls controls_;
  LogView* log_;
  QLabel* status_;
  std::shared_ptr<WindowBridge> bridge_;
  std::shared_ptr<RunJob> run_;    // this visit's run, once "Run Test" started it
  std::vector<Verdict> verdicts_;  // the run's verdicts, once it has ended
  bool runLives_ = false;          // started, and its end not yet seen here
  bool leaving_ = false;           // "Upload results" during the run: the page ends soon
  QTimer leave_;
};
