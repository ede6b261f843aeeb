// The result file: one test run's log written as a complete mail message, ready to be sent
// as the DATA of an SMTP dialogue.
#pragma once

#include <map>
#include <string>
#include <string_view>

/// Writes the result file at `path`, creating it or truncating an existing one: the mail
/// headers built from `$userid`, `$email` and `$rpt-email` of `variables` (missing ones read
/// as empty), an empty line, the log `text` (LF line ends; every byte kept, NULs too), one more
/// line end, an empty line and the closing "." line. Every line end reaches the disk as
/// CR LF, a lone CR stays as it is, and a log line beginning with "." gets one more "." so
/// that the receiving server hands the log over unchanged. Returns 1 when the whole file was
/// written and closed, 0 otherwise.
int WriteResultFile(const std::string& path, std::string_view text,
                    const std::map<std::string, std::string>& variables);

/// The log's bytes as the result file takes them from the log window: every CR directly
/// followed by an LF left out, so that CR LF becomes LF and a probe child's CR CR LF becomes
/// CR LF.
std::string WithoutCrBeforeLf(std::string_view log);
