// The test-run page's states (Ready, Running, Finished, Interrupted) as its controls show
// them.
#pragma once

#include <string>
#include <vector>

#include "runner/run_observer.h"
#include "runner/verdict.h"

class PageControls;

/// On entry: status line kTextRunPageHint, "Upload results" disabled.
void ShowReady(PageControls& page);
/// Once the run has started: "Run Test" and "Back" disabled, "Exit" captioned
/// kTextStopRunning, status line kTextRunStarted.
void ShowRunning(PageControls& page);
/// At the run's end: Finished (kTextRunFinished, "Upload results" enabled, "Back", "Exit"
/// and "About..." hidden, the notes shown) or Interrupted (kTextRunInterrupted, "Back"
/// enabled, "Exit" captioned kTextExitSystem). "Run Test" stays disabled. Either way the
/// verdict list shows the count and one line per command.
void ShowRunEnd(PageControls& page, RunEnd end, const std::vector<Verdict>& verdicts);

/// The verdict list shown with the count and one line per command: after a run, and on the
/// upload page for the run whose results it mails.
void ShowVerdicts(PageControls& page, const std::vector<Verdict>& verdicts);

/// The verdict list's lines: the count, then one line per command.
std::vector<std::string> VerdictListLines(const std::vector<Verdict>& verdicts);
