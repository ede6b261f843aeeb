// The figures of a verdict as the summary, the wizard's list and the reports write them,
// the same in every locale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runner/verdict.h"

/// "400.00 KB/s".
std::string SpeedText(const Speed& speed);

/// The time a command took in seconds with one decimal: "3.0 s".
std::string DurationText(uint32_t millis);

/// "13 tests: 9 passed, 3 failed, 1 not run".
std::string VerdictCount(const std::vector<Verdict>& verdicts);

/// The verdict in one line of a list: a mark (✔ passed, ✘ failed, – not run), the kind, the
/// code of a failure, a throughput test's speed, and the reason.
std::string VerdictListLine(const Verdict& verdict);

/// `value` with `decimals` digits after the point, whatever the locale.
std::string FixedText(double value, int decimals);
