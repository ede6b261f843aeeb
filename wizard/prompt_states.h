// The test-run page's states (Ready, Running, Finished, Interrupted) as its controls show
// them.
#pragma once

#include <string>
#include <vector>

#include "runner/run_observer.h"
#include "runner/verdict.h"

class PageControls;

/// On entry: status line text 117, "Upload results" disabled.
void ShowReady(PageControls& page);
/// Once the run has started: "Run Test" and "Back" disabled, "Exit" captioned text 122,
/// status line text 119.
void ShowRunning(PageControls& page);
/// At the run's end: Finished (text 126, "Upload results" enabled, "Back", "Exit" and
/// "About..." hidden, the notes shown) or Interrupted (text 124, "Back" enabled, "Exit"
/// captioned text 125). "Run Test" stays disabled. Either way the verdict list shows the
/// count and one line per command.
void ShowRunEnd(PageControls& page, RunEnd end, const std::vector<Verdict>& verdicts);

/// The verdict list shown with the count and one line per command: after a run, and on the
/// upload page for the run whose results it mails.
void ShowVerdicts(PageControls& page, const std::vector<Verdict>& verdicts);

/// The verdict list's lines: the count, then one line per command.
std::vector<std::string> VerdictListLines(const std::vector<Verdict>& verdicts);
