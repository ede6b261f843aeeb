/*
 * Moves the test-run page between its states by changing only the controls that differ from the
 * state before. The calls therefore build on each other: ShowReady on entry, ShowRunning at the
 * start, ShowRunEnd last.
 */
#include "wizard/prompt_states.h"

#include "runner/verdict_text.h"
#include "texts/string_table.h"
#include "wizard/page_controls.h"
#include "wizard/page_template.h"

void ShowReady(PageControls& page) {
  page.SetText(kStatusLine, StringText(kTextRunPageHint));
  page.EnableControl(kUploadResultsButton, false);
}

void ShowRunning(PageControls& page) {
  page.EnableControl(kRunTestButton, false);
  page.EnableControl(kBackButton, false);
  page.SetText(kExitButton, StringText(kTextStopRunning));
  page.SetText(kStatusLine, StringText(kTextRunStarted));
}

// The count comes first even without verdicts, so the list has at least one line; three verdicts
// give four.
std::vector<std::string> VerdictListLines(const std::vector<Verdict>& verdicts) {
  std::vector<std::string> lines = {VerdictCount(verdicts)};
  for (const Verdict& verdict : verdicts) lines.push_back(VerdictListLine(verdict));
  return lines;
}

void ShowVerdicts(PageControls& page, const std::vector<Verdict>& verdicts) {
  // Filled before it is shown, so the list does not appear empty.
  page.SetLines(kVerdictList, VerdictListLines(verdicts));
  page.ShowControl(kVerdictList, true);
}

void ShowRunEnd(PageControls& page, RunEnd end, const std::vector<Verdict>& verdicts) {
  ShowVerdicts(page, verdicts);
  if (end == RunEnd::kFinished) {
    page.SetText(kStatusLine, StringText(kTextRunFinished));
    page.EnableControl(kUploadResultsButton, true);
    // These three buttons lie where the notes frame goes.
    page.ShowControl(kBackButton, false);
    page.ShowControl(kExitButton, false);
    page.ShowControl(kAboutButton, false);
    page.ShowControl(kNotesFrame, true);
    page.ShowControl(kNotesText, true);
    return;
  }
  // "Upload results" is left as ShowReady set it, disabled.
  page.SetText(kStatusLine, StringText(kTextRunInterrupted));
  page.EnableControl(kBackButton, true);
  page.SetText(kExitButton, StringText(kTextExitSystem));
}
