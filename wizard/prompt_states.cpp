#include "wizard/prompt_states.h"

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

void ShowRunEnd(PageControls& page, RunEnd end) {
  if (end == RunEnd::kFinished) {
    page.SetText(kStatusLine, StringText(kTextRunFinished));
    page.EnableControl(kUploadResultsButton, true);
    page.ShowControl(kBackButton, false);
    page.ShowControl(kExitButton, false);
    page.ShowControl(kAboutButton, false);
    page.ShowControl(kNotesFrame, true);
    page.ShowControl(kNotesText, true);
    return;
  }
  page.SetText(kStatusLine, StringText(kTextRunInterrupted));
  page.EnableControl(kBackButton, true);
  page.SetText(kExitButton, StringText(kTextExitSystem));
}
