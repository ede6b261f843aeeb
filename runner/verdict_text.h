// The figures of a verdict as the summary, the wizard's list and the reports write them,
// the same in every locale.
#pragma once

#include <cstdint>
#include <string>

#include "runner/verdict.h"

/// "400.00 KB/s".
std::string SpeedText(const Speed& speed);

/// The time a command took in seconds with one decimal: "3.0 s".
std::string DurationText(uint32_t millis);

/// `value` with `decimals` digits after the point, whatever the locale.
std::string FixedText(double value, int decimals);
