// The upload page's states (Ready, Uploading, Succeeded, Failed or stopped) as its controls
// show them.
#pragma once

struct UploadOutcome;
class PageControls;

/// On entry: status line kTextConfirmUpload, Upload enabled.
void ShowUploadReady(PageControls& page);
/// Once an attempt has started: status line kTextUploading, Upload disabled, Exit captioned
/// kTextStopUploading.
void ShowUploading(PageControls& page);
/// At an attempt's end: Exit captioned kTextExitSystem, Upload enabled, status line
/// kTextUploadEnded (success) or kTextUploadStopped, then the outcome's message in a message
/// box without an icon.
void ShowUploadEnded(PageControls& page, const UploadOutcome& outcome);
/// A second after Exit stopped an attempt: Exit captioned kTextExitSystem, Upload enabled,
/// status line kTextUploadStopped.
void ShowUploadStopped(PageControls& page);
