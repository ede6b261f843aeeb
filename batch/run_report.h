// The batch run's report as one JSON document (-json): the run's start, end and status, the
// machine description's lines and the verdict on every command. Its layout is versioned and
// described by docs/run-report.schema.json.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "runner/verdict.h"

struct RunReport {
  std::optional<std::time_t> start;  // none when the run never started
  std::optional<std::time_t> end;
  /// "finished" (every command ran and the result file was written when no later step
  /// failed), "interrupted" (a stop, a signal, a reader gone, no command started) or
  /// "refused" (the command line or the preparation refused the run: nothing ran).
  std::string status;
  int exitStatus = 0;
  std::optional<std::string> resultFile;  // the result file's path, once written
  std::string machineDescription;         // as the log begins with it
  std::vector<Verdict> tests;
};

/// The report's version in its "version" field; a change that a reader may trip over
/// counts it up.
inline constexpr int kRunReportVersion = 1;

/// The JSON document, ending in a line end.
std::string FormatRunReport(const RunReport& report);
