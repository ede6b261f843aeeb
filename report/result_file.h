// The result file: one test run's log written as a complete mail message, ready to be sent
// as the DATA of an SMTP dialogue.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The result file's body, made as the log arrives: every CR directly followed by an LF left
/// out (as WithoutCrBeforeLf), then every line end as CR LF and a line that begins with "."
/// given one more. Kept in blocks, so that it costs about the log's size and never a copy of
/// it, whatever the log's length.
class ResultBody {
 public:
  /// Takes the next bytes of the log, as the log window holds them.
  void AddLog(std::string_view bytes);
  /// Takes text whose line ends are LF already (WithoutCrBeforeLf done).
  void AddText(std::string_view text);
  /// Ends the log: a CR held back at its end (an LF might have followed) goes in.
  void EndLog();
  /// The body's bytes so far, in order.
  const std::vector<std::string>& blocks() const { return blocks_; }

 private:
  void Put(char c);
  void PutText(char c);

  std::vector<std::string> blocks_;
  bool crHeld_ = false;
  bool lineStart_ = true;
};

/// Writes the result file at `path` with the body that `body` has made of the log (its log
/// ended here), as WriteResultFile below does.
int WriteResultFile(const std::string& path, ResultBody& body, const std::map<std::string, std::string>& variables);

/// Writes the result file at `path`, whole or not at all (platform::ReplaceFileContents): the mail
/// headers built from `$userid`, `$email` and `$rpt-email` of `variables` (missing ones read
/// as empty), an empty line, the log `text` (LF line ends; every byte kept, NULs too), one more
/// line end, an empty line and the closing "." line. Every line end reaches the disk as
/// CR LF, a lone CR stays as it is, and a log line beginning with "." gets one more "." so
/// that the receiving server hands the log over unchanged. Returns 1 when the whole file was
/// written, 0 otherwise, an existing file then left as it was.
int WriteResultFile(const std::string& path, std::string_view text,
                    const std::map<std::string, std::string>& variables);

/// The log's bytes as the result file takes them from the log window: every CR directly
/// followed by an LF left out, so that CR LF becomes LF and a probe child's CR CR LF becomes
/// CR LF.
std::string WithoutCrBeforeLf(std::string_view log);
