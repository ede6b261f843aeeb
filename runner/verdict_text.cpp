#include "runner/verdict_text.h"

#include <charconv>

std::string FixedText(double value, int decimals) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  return std::string(text, end);
}

std::string SpeedText(const Speed& speed) { return FixedText(speed.kilobytesPerSecond, 2) + " KB/s"; }

std::string DurationText(uint32_t millis) { return FixedText(millis / 1000.0, 1) + " s"; }
