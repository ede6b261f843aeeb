// The window of one visit to the test-run page (template 103) in the Win32 face: the log
// window, the run's buttons and status line, and the notes that replace "Back", "Exit" and
// "About..." once a run has finished. The run's reports reach it through a WindowBridge.
#pragma once

#include <memory>
#include <vector>

#include "runner/run_job.h"
#include "runner/run_observer.h"
#include "runner/verdict.h"
#include "ui-win32/dialog_window.h"
#include "ui-win32/log_box.h"

class CZentrik_Prompt;
struct WizardApp;

class PromptWindow final : public DialogWindow, private RunObserver {
 public:
  /// How long "Upload results" during a run waits, painting, before the page goes on.
  static constexpr UINT kLeaveMillis = 5000;

  PromptWindow(WizardApp& wizard, CZentrik_Prompt& page);

  void SetText(int id, std::string_view text) override;

 private:
  bool OnInitDialog() override;
  void OnCommand(int id) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

  void OnRunTest();
  void OnExit();
  void OnBack();
  void OnUploadResults();

  void OnLineChosen(int id, int line) override;

  // What the run reports, on this window's thread.
  void CommandStarted(size_t, std::string_view) override {}
  void Output(std::string_view bytes) override { log_.Append(bytes); }
  void RunEnded(RunEnd end) override;

  WizardApp& wizard_;
  CZentrik_Prompt& page_;
  LogBox log_;
  std::shared_ptr<RunJob> run_;    // this visit's run, once "Run Test" started it
  std::vector<Verdict> verdicts_;  // the run's, once it has ended
  bool runLives_ = false;          // started, and its end not yet seen here
  bool leaving_ = false;           // "Upload results" during the run: the page ends soon
};
