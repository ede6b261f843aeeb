// The batch mode: the whole test script run from a terminal, without a window. The log goes
// to standard output, the result file to -out, and with -upload the file is mailed.
#pragma once

#include <optional>
#include <string>
#include <vector>

/// The exit statuses of a batch run.
enum BatchStatus : int {
  kBatchFinished = 0,      // the run finished (and the result file was mailed when asked)
  kBatchFailed = 1,        // the result file, the upload or the log on standard output failed
  kBatchRefused = 2,       // the command line or the preparation of the run was refused
  kBatchInterrupted = 130  // a signal or the reader of the output stopped it
};

/// Runs the batch mode when the command line (program path first) asks for it, and gives
/// the process's exit status; none, having done nothing, for any other command line.
std::optional<int> RunBatchCommandLine(const std::vector<std::string>& words);
