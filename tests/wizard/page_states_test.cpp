// The test-run and upload pages' states as their controls show them.
#include <gtest/gtest.h>

#include "report/upload_observer.h"
#include "tests/wizard/recording_controls.h"
#include "texts/string_table.h"
#include "wizard/page_template.h"
#include "wizard/prompt_states.h"
#include "wizard/upload_states.h"

namespace {

// One recorder goes through the states in the order a run does, and its maps keep the last value
// set for each control. A check after a later call can therefore rest on what an earlier call set.
TEST(PromptStates, ReadyRunningAndBothEnds) {
  RecordingControls page;
  ShowReady(page);
  EXPECT_EQ(page.texts[kStatusLine], StringText(kTextRunPageHint));
  // 0 means the button was disabled explicitly; a state that left it alone would give -1 and fail.
  EXPECT_EQ(page.enabled(kUploadResultsButton), 0);
  ShowRunning(page);
  EXPECT_EQ(page.texts[kStatusLine], StringText(kTextRunStarted));
  EXPECT_EQ(page.enabled(kRunTestButton), 0);
  EXPECT_EQ(page.enabled(kBackButton), 0);
  EXPECT_EQ(page.texts[kExitButton], StringText(kTextStopRunning));

  // Each end gets its own copy of the running page, since applying both to one recorder would let
  // the first end's changes pass for the second's.
  RecordingControls finished = page;
  ShowRunEnd(finished, RunEnd::kFinished, {});
  EXPECT_EQ(finished.texts[kStatusLine], StringText(kTextRunFinished));
  EXPECT_EQ(finished.enabled(kUploadResultsButton), 1);
  EXPECT_EQ(finished.enabled(kRunTestButton), 0);
  // These buttons lie where the notes are placed, so a finished run has to hide them when it shows
  // the notes.
  for (const int hidden : {kBackButton, kExitButton, kAboutButton}) EXPECT_EQ(finished.shown(hidden), 0) << hidden;
  for (const int shown : {kNotesFrame, kNotesText}) EXPECT_EQ(finished.shown(shown), 1) << shown;

  RecordingControls interrupted = page;
  ShowRunEnd(interrupted, RunEnd::kInterrupted, {});
  EXPECT_EQ(interrupted.texts[kStatusLine], StringText(kTextRunInterrupted));
  EXPECT_EQ(interrupted.enabled(kBackButton), 1);
  EXPECT_EQ(interrupted.enabled(kUploadResultsButton), 0);
  EXPECT_EQ(interrupted.texts[kExitButton], StringText(kTextExitSystem));
  // -1 proves that no state on this path touched the notes: they stay hidden because the page
  // template creates them so.
  EXPECT_EQ(interrupted.shown(kNotesText), -1);
  // Both ends were given no verdicts, and the list is shown all the same.
  for (const RecordingControls* ended : {&finished, &interrupted}) EXPECT_EQ(ended->shown(kVerdictList), 1);
}

// One line per command: its mark, kind, a failure's code, a throughput test's speed, the reason.
TEST(PromptStates, TheVerdictListCountsAndGivesOneLinePerCommand) {
  RecordingControls page;
  // The rows cover the three shapes of a line. A pass with a speed shows the speed and not its
  // code 0, a failure shows its code 90003, and a command that was not run has neither, so its
  // reason follows the kind directly. The command text, the other two speed figures and the last
  // number of each row do not appear.
  ShowRunEnd(
      page, RunEnd::kInterrupted,
      {{"qv3nd -case TRTR -host speed", CommandKind::kTrtr, Outcome::kPassed, 0, "the test ran to its end",
        Speed{1979.06, 3072000, 1.516}, 1600},
       {"qv3nd -case POP3", CommandKind::kPop3, Outcome::kFailed, 90003, "the password was refused", std::nullopt, 900},
       {"sleep 30", CommandKind::kRun, Outcome::kNotRun, std::nullopt, "stopped", std::nullopt, 20}});
  // Comparing the whole vector also fixes the order and the number of lines: the count line first
  // (3 = 1 + 1 + 1), then the commands as they were given.
  EXPECT_EQ(page.lines[kVerdictList], (std::vector<std::string>{
                                          "3 tests: 1 passed, 1 failed, 1 not run",
                                          "\u2714  TRTR  1979.06 KB/s  the test ran to its end",
                                          "\u2718  POP3  90003  the password was refused",
                                          "\u2013  RUN  stopped",
                                      }));
}

// A failed attempt differs from a successful one only in its status line and message text; its
// code 90003 reaches neither, and the icon value is 0 in both.
TEST(UploadStates, EachAttemptEndsWithCaptionButtonStatusThenMessage) {
  const struct {
    UploadOutcome outcome;
    TextId status;
  } cases[] = {
      {{true, 0, StringText(kTextUploadSucceeded)}, kTextUploadEnded},
      {{false, 90003, "Failed to upload test result."}, kTextUploadStopped},
  };
  for (const auto& c : cases) {
    RecordingControls page;
    ShowUploadReady(page);
    ShowUploading(page);
    EXPECT_EQ(page.enabled(kOkButton), 0);
    EXPECT_EQ(page.texts[kExitButton], StringText(kTextStopUploading));
    EXPECT_EQ(page.texts[kUploadStatusLine], StringText(kTextUploading));
    // Clearing drops the events of the ready and uploading states, so the comparison below sees
    // just what the end of the attempt does.
    page.events.clear();
    ShowUploadEnded(page, c.outcome);
    // The order counts: if the message came first and waited for its user, the window would still
    // look busy behind it. The control ids are written as numbers here, so renumbering a control
    // means changing these strings too.
    EXPECT_EQ(page.events, (std::vector<std::string>{
                               "text 2 " + std::string(StringText(kTextExitSystem)),
                               "enable 1",
                               "text 1016 " + std::string(StringText(c.status)),
                               "message 0 " + c.outcome.message,
                           }));
  }
}

// A stop by the user shows the same status text as a failed attempt.
TEST(UploadStates, AStoppedAttemptOffersUploadAgain) {
  RecordingControls page;
  ShowUploading(page);
  ShowUploadStopped(page);
  EXPECT_EQ(page.enabled(kOkButton), 1);
  EXPECT_EQ(page.texts[kExitButton], StringText(kTextExitSystem));
  EXPECT_EQ(page.texts[kUploadStatusLine], StringText(kTextUploadStopped));
}

}  // namespace
