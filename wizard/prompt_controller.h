// PromptController: what the test-run page's buttons do, for every face's window of the page
// (template 103): "Run Test" starts the run, Exit stops it or leaves, "Back" goes back to the
// setup page, "Upload results" saves the result file and moves on (or, during the run, stops
// it and moves on a while later), a line of the verdict list finds its command in the log.
// The run's reports come back to it through the window's bridge, on the window's thread.
#pragma once

#include <memory>
#include <vector>

#include "runner/run_job.h"
#include "runner/run_observer.h"
#include "runner/verdict.h"
#include "wizard/controls_relay.h"

class CZentrik_Prompt;
class PageFace;
class PageLog;

class PromptController final : private ControlsRelay, public RunObserver {
 public:
  /// How long "Upload results" during a run waits, the window painting, before the page goes on.
  static constexpr unsigned kLeaveMillis = 5000;

  /// One visit's logic over its window's controls, face and log.
  PromptController(CZentrik_Prompt& page, PageControls& controls, PageFace& face, PageLog& log);

  /// The window is made: the page shows Ready. The run, once started, reports to `reports`,
  /// which hands its reports to this controller on the window's thread.
  void Start(std::shared_ptr<RunObserver> reports);

  /// A button of the page: "Run Test", "Upload results", "Back", "About..." and Exit, which
  /// also stands for Esc and the close box. While the run lives Exit stops it and the page
  /// stays; otherwise it ends the page with 2.
  void Press(int id);

  /// Line `line` of the verdict list chosen: the log shows that command's header at its top.
  void VerdictChosen(int line);

  /// This visit's run, once "Run Test" has started it.
  const std::shared_ptr<RunJob>& run() const { return run_; }

  // What the run reports, on the window's thread.
  void CommandStarted(size_t, std::string_view) override {}
  void Output(std::string_view bytes) override;
  void RunEnded(RunEnd end) override;

 private:
  void RunTest();
  void Exit();
  void Back();
  void UploadResults();

  // The page says it is closing: the run's end changes its status line no more.
  void SetText(int id, std::string_view text) override;

  CZentrik_Prompt& page_;
  PageFace& face_;
  PageLog& log_;
  std::shared_ptr<RunObserver> reports_;
  std::shared_ptr<RunJob> run_;    // this visit's run, once "Run Test" started it
  std::vector<Verdict> verdicts_;  // the run's verdicts, once it has ended
  bool runLives_ = false;          // started, and its end not yet seen here
  bool leaving_ = false;           // "Upload results" during the run: the page ends soon
};
