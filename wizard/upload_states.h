// The upload page's states (Ready, Uploading, Succeeded, Failed or stopped) as its controls
// show them.
#pragma once

struct UploadOutcome;
class PageControls;

/// On entry: status line text 128, Upload enabled.
void ShowUploadReady(PageControls& page);
/// Once an attempt has started: status line text 129, Upload disabled, Exit captioned 130.
void ShowUploading(PageControls& page);
/// At an attempt's end: Exit captioned 125, Upload enabled, status line 131 (success) or 133,
/// then the outcome's message in a message box without an icon.
void ShowUploadEnded(PageControls& page, const UploadOutcome& outcome);
/// A second after Exit stopped an attempt: Exit captioned 125, Upload enabled, status 133.
void ShowUploadStopped(PageControls& page);
