/*
 * Turns verdicts into display text. Speeds and durations go through FixedText, where std::to_chars
 * ignores the locale, and a list line gains its optional fields only where the verdict holds them.
 */
#include "runner/verdict_text.h"

#include <algorithm>
#include <charconv>

std::string FixedText(double value, int decimals) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  // std::to_chars writes no terminating null, so its end pointer sets the length.
  return std::string(text, end);
}

std::string VerdictCount(const std::vector<Verdict>& verdicts) {
  const auto count = [&](Outcome outcome) {
    return std::to_string(std::ranges::count(verdicts, outcome, &Verdict::outcome));
  };
  return std::to_string(verdicts.size()) + (verdicts.size() == 1 ? " test: " : " tests: ") + count(Outcome::kPassed) +
         " passed, " + count(Outcome::kFailed) + " failed, " + count(Outcome::kNotRun) + " not run";
}

std::string VerdictListLine(const Verdict& v) {
  const char* mark = v.outcome == Outcome::kPassed ? "\u2714" : v.outcome == Outcome::kFailed ? "\u2718" : "\u2013";
  std::string line = std::string(mark) + "  " + CommandKindName(v.kind) + "  ";
  // A code held by a verdict that did not fail is left out.
  if (v.outcome == Outcome::kFailed && v.code) line += std::to_string(*v.code) + "  ";
  if (v.speed) line += SpeedText(*v.speed) + "  ";
  return line + v.reason;
}

std::string SpeedText(const Speed& speed) { return FixedText(speed.kilobytesPerSecond, 2) + " KB/s"; }

// Dividing by 1000.0 keeps the fraction: 3040 ms becomes 3.04 and reads "3.0 s".
std::string DurationText(uint32_t millis) { return FixedText(millis / 1000.0, 1) + " s"; }
