/*
 * Resolves a text id to its wording by searching one constant table from the top. The table is
 * fixed at compile time and never written, so lookups share no changing state and may run on
 * several threads at once. A new text needs both an enumerator in the header and a row here; the
 * compiler does not notice a missing row, and the lookup then gives an empty text. Some texts end
 * in a space or a line break because more text can follow them, so that ending is part of the
 * wording.
 */
#include "texts/string_table.h"

namespace {

// Pairs an id with its text, so a row's place in the table carries no meaning and rows can be
// moved freely. The text points to a string literal, which lives as long as the program.
struct StringEntry {
  TextId id;
  const char* text;
};

// Message-box, status-line and caption texts; 140 and 141 head the probe's speed lines.
// The limits named from 142 on are the probe options' field limits (wire/probe_options.h).
constexpr StringEntry kStrings[] = {
    {kTextProgramTitle, "Connection capability and speed test for Corvane"},
    {kTextSocketsNotStarted, "Failed to initialize Windows sockets."},
    {kTextInvalidAccount, "Invalid email account!"},
    {kTextInvalidPassword, "Invalid email password!"},
    {kTextSmtpFailed, "SMTP process failed!"},
    {kTextUploadFileUnreadable, "Cannot open upload file!"},
    {kTextUnknown, "Unknown"},
    {kTextAccountNotReady, "Test account/password are not setup ready, please check and click \"Run Test\" then."},
    {kTextAccountReady, "Please click \"Run Test\" to loading config file and setup testing commands. "},
    {kTextScriptUnreadable, "Cannot read config file for testing"},
    {kTextAccountMissing, "Please enter account for testing!"},
    {kTextPasswordMissing, "Please enter password for testing!"},
    {kTextNoCommands, "Config file contains no commands, please reload the correct one."},
    {kTextClosingSoon, "Command processing, the window will be closed after 5 seconds.\r\n"},
    {kTextResultNotSaved, "Test results cannot be saved in "},
    {kTextRunPageHint, "Upload test configuration file , please press\" Run Test\"\xEF\xBC\x81\r\n"},
    {kTextRunThreadFailed, "Cannot create main thread!"},
    {kTextRunStarted, "Commands loaded, be patient to wait 1~3 minutes, please ."},
    {kTextLogHeading, "Corvane connect testing result :\r\n\r\n"},
    {kTextStartTesting, "start testing"},
    {kTextStopRunning, "Stop Running"},
    {kTextWorkerFailed, "Cannot create thread for uploading !\r\n"},
    {kTextRunInterrupted, "Testing is interrupted! Cliek \"Back\" to re-run again!"},
    {kTextExitSystem, "Exit System"},
    {kTextRunFinished, "Finished! Results as below:"},
    {kTextUploadThreadFailed, "Cannot create thread for uploading !"},
    {kTextConfirmUpload, "Confirm the upload information :\r\n\r\n"},
    {kTextUploading, "Uploading test result, please wait."},
    {kTextStopUploading, "Stop Uploading"},
    {kTextUploadEnded, "Test results upload ended~"},
    {kTextUploadSucceeded, "File upload successfully, thanks for your testing assistance."},
    {kTextUploadStopped, "Stop upload test result."},
    {kTextUploadFailed, "Failed to upload test result."},
    {kTextPathLabel, "path:"},
    {kTextErrorLabel, "error:"},
    {kTextReasonLabel, "reason:"},
    {kTextSendByHand, "Please re-upload again or send to "},
    {kTextThankYou, "Thank you!"},
    {kTextUploadSpeed, "Upload Speed."},
    {kTextReceiveSpeed, "Receive Speed."},
    {kTextAccountTooLong, "Account for testing is too long, please enter at most 63 characters!"},
    {kTextFullAddressTooLong, "Complete email address for testing is too long, it may have at most 63 characters!"},
    {kTextDomainTooLong, "Mail domain for testing is too long, please enter at most 127 characters!"},
    {kTextPasswordTooLong, "Password for testing is too long, please enter at most 63 characters!"},
    {kTextOutputPathTooLong, "Output path is too long, please choose a shorter one!"},
    {kTextScriptPathTooLong, "Config path is too long, please choose a shorter one!"},
};

}  // namespace

// The caller gets a pointer into the table's literals: it stays valid for the whole run and must
// not be freed or written through.
const char* StringText(TextId id) {
  for (const StringEntry& entry : kStrings) {
    // The first match ends the search, so if an id stood in two rows the later one would never be
    // returned. For kTextUploadStopped (133) the loop passes the rows above it and returns "Stop
    // upload test result."
    if (entry.id == id) return entry.text;
  }
  // An id can get here without a row, since the enum's int type also admits numbers that have no
  // enumerator. Returning a real empty string instead of null lets callers build a std::string
  // from the result without a check.
  return "";
}
