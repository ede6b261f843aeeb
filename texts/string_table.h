// The string table: every user text of the system (message boxes, status lines, captions,
// log markers) by its id.
#pragma once

/// The ids of the table's texts; the numbers are the table's own (102 to 141, and from 142
/// the texts that refuse a value too long for the probe's field or, in the batch mode, for
/// the setup page's).
enum TextId : int {
  kTextProgramTitle = 102,
  kTextSocketsNotStarted = 103,
  kTextInvalidAccount = 104,
  kTextInvalidPassword = 105,
  kTextSmtpFailed = 106,
  kTextUploadFileUnreadable = 107,
  kTextUnknown = 108,
  kTextAccountNotReady = 109,
  kTextAccountReady = 110,
  kTextScriptUnreadable = 111,
  kTextAccountMissing = 112,
  kTextPasswordMissing = 113,
  kTextNoCommands = 114,
  kTextClosingSoon = 115,
  kTextResultNotSaved = 116,
  kTextRunPageHint = 117,
  kTextRunThreadFailed = 118,
  kTextRunStarted = 119,
  kTextLogHeading = 120,
  kTextStartTesting = 121,
  kTextStopRunning = 122,
  kTextWorkerFailed = 123,
  kTextRunInterrupted = 124,
  kTextExitSystem = 125,
  kTextRunFinished = 126,
  kTextUploadThreadFailed = 127,
  kTextConfirmUpload = 128,
  kTextUploading = 129,
  kTextStopUploading = 130,
  kTextUploadEnded = 131,
  kTextUploadSucceeded = 132,
  kTextUploadStopped = 133,
  kTextUploadFailed = 134,
  kTextPathLabel = 135,
  kTextErrorLabel = 136,
  kTextReasonLabel = 137,
  kTextSendByHand = 138,
  kTextThankYou = 139,
  kTextUploadSpeed = 140,
  kTextReceiveSpeed = 141,
  kTextAccountTooLong = 142,
  kTextFullAddressTooLong = 143,
  kTextDomainTooLong = 144,
  kTextPasswordTooLong = 145,
  kTextOutputPathTooLong = 146,
  kTextScriptPathTooLong = 147,
};

/// The text of string `id`; an empty text for an id the table does not hold.
const char* StringText(TextId id);
