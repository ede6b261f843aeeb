/*
 * Sets the upload page's controls for each state and remembers nothing, so calls must follow the
 * attempt's course. ShowUploading gives Exit its stop caption and disables Upload; ShowUploadEnded
 * and ShowUploadStopped both undo that.
 */
#include "wizard/upload_states.h"

#include "report/upload_observer.h"
#include "texts/string_table.h"
#include "wizard/page_controls.h"
#include "wizard/page_template.h"

void ShowUploadReady(PageControls& page) {
  page.SetText(kUploadStatusLine, StringText(kTextConfirmUpload));
  page.EnableControl(kOkButton, true);
}

void ShowUploading(PageControls& page) {
  page.SetText(kUploadStatusLine, StringText(kTextUploading));
  page.EnableControl(kOkButton, false);
  page.SetText(kExitButton, StringText(kTextStopUploading));
}

void ShowUploadEnded(PageControls& page, const UploadOutcome& outcome) {
  page.SetText(kExitButton, StringText(kTextExitSystem));
  page.EnableControl(kOkButton, true);
  page.SetText(kUploadStatusLine, StringText(outcome.succeeded ? kTextUploadEnded : kTextUploadStopped));
  // Comes last, so the controls already show the end state when the message appears.
  page.ShowMessage(outcome.message, MessageIcon::kNone);
}

void ShowUploadStopped(PageControls& page) {
  page.SetText(kExitButton, StringText(kTextExitSystem));
  page.EnableControl(kOkButton, true);
  page.SetText(kUploadStatusLine, StringText(kTextUploadStopped));
}
