/*
 * Answers two questions about a result code from one table: its plain wording and the reason the
 * upload's failure message gives. Both lookups go through Find, which returns null for a code
 * without a row, and each then supplies its own fallback. ResultReasons hands out the same rows as
 * a whole.
 */
#include "wire/result_reasons.h"

#include <algorithm>

#include "platform/error_codes.h"
#include "wire/result_codes.h"

namespace {

using namespace platform;

// The upload's reasons.
constexpr TextId kInvalidAccount = kTextInvalidAccount;
constexpr TextId kInvalidPassword = kTextInvalidPassword;
constexpr TextId kSmtpFailed = kTextSmtpFailed;
constexpr TextId kCannotOpenFile = kTextUploadFileUnreadable;
// Serves both as the entry of rows that have no upload reason of their own and as the fallback for
// codes without a row.
constexpr TextId kUnknown = kTextUnknown;

// The first row with a matching code wins, so a second row for the same code would never be found.
// A refused user name and a refused password each have their own upload reason, as does a missing
// message file; kAuthRefused, kCloseNotAcknowledged and the codes from kHeloRefused to
// kMessageRefused share kSmtpFailed.
constexpr ResultReason kReasons[] = {
    {kResultOk, "the test ran to its end", kUnknown},
    {kNoGreeting, "the server sent no greeting or reply", kUnknown},
    {kAuthRefused, "the server refused the login", kSmtpFailed},
    {kUserRefused, "the user name was refused", kInvalidAccount},
    {kPasswordRefused, "the password was refused", kInvalidPassword},
    {kCloseNotAcknowledged, "the server did not acknowledge the end of the session", kSmtpFailed},
    {kStatusNot200, "the web server did not answer 200 OK", kUnknown},
    {kHeloRefused, "the server refused the greeting (HELO)", kSmtpFailed},
    {kMailFromRefused, "the server refused the sender", kSmtpFailed},
    {kRcptToRefused, "the server refused the recipient", kSmtpFailed},
    {kDataRefused, "the server refused to take a message (DATA)", kSmtpFailed},
    {kMessageRefused, "the server did not accept the message", kSmtpFailed},
    {kMessageFileMissing, "the message file cannot be opened", kCannotOpenFile},
    {kUidlNotEnded, "the mailbox listing did not end", kUnknown},
    {kRetrRefused, "the server did not hand out the first message (the mailbox may be empty)", kUnknown},
    {kErrorPathNotFound, "the file's folder does not exist", kUnknown},
    {kErrorTooManyOpenFiles, "too many files are open", kUnknown},
    {kErrorAccessDenied, "the file may not be written", kUnknown},
    {kErrorNotEnoughMemory, "the system is short of memory", kUnknown},
    {kErrorWriteProtect, "the disk is write-protected", kUnknown},
    {kErrorGenFailure, "the file cannot be saved", kUnknown},
    {kErrorDiskFull, "the disk is full", kUnknown},
    {kErrorFilenameTooLong, "the file name is too long", kUnknown},
    {kErrorFileTooLarge, "the file is larger than 1 MiB", kUnknown},
    {kErrorIoDevice, "the disk failed while the file was written", kUnknown},
    {kWsaAccessDenied, "the system does not allow the connection", kUnknown},
    {kWsaTooManySockets, "too many connections are open", kUnknown},
    {kWsaAddressInUse, "the address is in use already", kUnknown},
    {kWsaAddressNotAvailable, "the address cannot be used here", kUnknown},
    {kWsaNetworkDown, "the network is down", kUnknown},
    {kWsaNetworkUnreachable, "the network cannot be reached", kUnknown},
    {kWsaConnectionAborted, "the connection was aborted", kUnknown},
    {kWsaConnectionReset, "the server reset the connection", kUnknown},
    {kWsaNoBufferSpace, "the system is short of memory for connections", kUnknown},
    {kWsaTimedOut, "no answer in time", kUnknown},
    {kWsaConnectionRefused, "the server refused the connection", kUnknown},
    {kWsaHostDown, "the host is down", kUnknown},
    {kWsaHostUnreachable, "the host cannot be reached", kUnknown},
    {kWsaHostNotFound, "the host name cannot be found", kUnknown},
    {kWsaTryAgain, "the name server did not answer in time", kUnknown},
    {kWsaNoRecovery, "the name server failed", kUnknown},
    {kWsaNoData, "the host name has no address", kUnknown},
};

const ResultReason* Find(int code) {
  // The projection compares the code member alone. On an array the search yields a plain pointer,
  // so a hit can be returned as it is and stays valid for the whole run.
  const auto found = std::ranges::find(kReasons, code, &ResultReason::code);
  return found == std::end(kReasons) ? nullptr : found;
}

}  // namespace

// A view of the static table, not a copy, so it never dangles.
std::span<const ResultReason> ResultReasons() { return kReasons; }

std::string ResultMeaning(int code) {
  const ResultReason* reason = Find(code);
  // Code 90003 gives "the password was refused"; a code 7 without a row would give "error 7". The
  // caller gets its own string either way.
  return reason != nullptr ? reason->meaning : "error " + std::to_string(code);
}

TextId UploadReasonId(int code) {
  const ResultReason* reason = Find(code);
  // kResultOk has a row too and gives kUnknown, so this answer shows neither that the code failed
  // nor that the table lacks it.
  return reason != nullptr ? reason->uploadReasonId : kUnknown;
}
