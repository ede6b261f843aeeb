// The texts that live for the whole process and pass between the pages and the run: the
// result file's path, the script path last chosen, and the log and verdicts captured for the
// upload.
// (The detected proxy list has its own home beside the proxy query.)
#pragma once

#include <string>
#include <vector>

#include "runner/verdict.h"

/// The path of the result file: written by the setup page, read by the test-run and upload
/// pages. Safe to call from any thread, as are the others below.
std::string OutputPath();
void SetOutputPath(std::string path);

/// The script path or address last taken from the setup page.
std::string ChosenScriptPath();
void SetChosenScriptPath(std::string pathOrAddress);
/// The chosen path's script could not be read: the path chosen before it is the chosen one
/// again, so that an emptied field does not take the unreadable one once more.
void DropChosenScriptPath();

/// The log text captured when the run's results were saved, shown by the upload page.
std::string CapturedLog();
void SetCapturedLog(std::string log);

/// The run's verdicts captured with its log, summed up on the upload page.
std::vector<Verdict> CapturedVerdicts();
void SetCapturedVerdicts(std::vector<Verdict> verdicts);
