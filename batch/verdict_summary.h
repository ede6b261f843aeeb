// The summary a batch run ends with on standard error: a count line, then one line per
// command in aligned columns — its number, kind, outcome, code, time, speed, reason and
// command as the log shows it.
#pragma once

#include <string>
#include <vector>

#include "runner/verdict.h"

/// The summary's text, each line ended by LF. With `colour`, the outcomes are green, red
/// and yellow by the terminal's escape sequences.
std::string FormatVerdictSummary(const std::vector<Verdict>& verdicts, bool colour);
