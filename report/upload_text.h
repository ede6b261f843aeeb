// The texts of an upload: the probe child's command line and the failure message.
#pragma once

#include <map>
#include <string>

#include "texts/string_table.h"

/// The result codes the upload worker gives itself when the child reports none.
enum UploadCode : int {
  kUploadNotStarted = 999999,  // the child could not be started
  kUploadStopped = 888888,     // the upload was stopped before the output ended
  kUploadNoResult = 777777,    // the output ended without a result line
};

/// The command line that mails the result file at `outputPath` through the report server:
/// `$conntest` (the program itself) in probe mode with the SMTP case, the account, the report
/// server `$rpt-smtp` and mailbox `$rpt-email`, and the path in double quotes. Each value
/// reaches the child as exactly one word, quoted where it must be (a value without blanks,
/// tabs and quotes goes in as it is); a report server written "host:port" gives its host
/// and a "-port" option of its own.
std::string FormatUploadCommandLine(const std::map<std::string, std::string>& variables, const std::string& outputPath);

/// The message shown after a failed upload: the path, the code, its reason and where else to
/// send the file.
std::string FormatUploadFailureMessage(int code, const std::string& outputPath, const std::string& reportMailbox);
