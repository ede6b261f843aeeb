// Fuzz target: the upload's scan of the probe child's output for the result line, fed whole,
// byte by byte and cut into pieces chosen by the input: the code must not depend on the cuts.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "wire/result_codes.h"
#include "wire/result_line_scanner.h"

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number after the last result label that a number follows, read from the whole text.
std::optional<int> LastCode(std::string_view output) {
  const std::string_view label(kResultLabel, kResultLabelLength);
  std::optional<int> code;
  for (size_t at = output.find(label); at != std::string_view::npos; at = output.find(label, at + 1)) {
    size_t i = at + label.size();
    while (i < output.size() && IsSpace(output[i])) ++i;
    const bool negative = i < output.size() && output[i] == '-';
    if (i < output.size() && (output[i] == '-' || output[i] == '+')) ++i;
    if (i == output.size() || !IsDigit(output[i])) continue;
    int64_t magnitude = 0;
    for (; i < output.size() && IsDigit(output[i]); ++i)
      magnitude = std::min<int64_t>(magnitude * 10 + (output[i] - '0'), int64_t{INT_MAX} + 1);
    code = static_cast<int>(negative ? -magnitude : std::min<int64_t>(magnitude, INT_MAX));
  }
  return code;
}

std::optional<int> Scanned(ResultLineScanner& scanner) {
  scanner.Finish();
  return scanner.HasCode() ? std::optional<int>(scanner.code()) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = InputText(data, size);
  if (input.empty()) return 0;
  // The first byte seeds the piece sizes; the rest is the output.
  uint32_t seed = static_cast<uint8_t>(input[0]) * 2654435761u + 1;
  const std::string_view output = input.substr(1);

  ResultLineScanner whole;
  whole.Feed(output);
  const std::optional<int> expected = Scanned(whole);
  Require(expected == LastCode(output), "the code is the number after the last result label");

  ResultLineScanner bytes;
  for (const char c : output) bytes.Feed(std::string_view(&c, 1));
  Require(Scanned(bytes) == expected, "byte by byte gives the same code");

  ResultLineScanner pieces;
  for (size_t at = 0; at < output.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = (seed >> 16) % 13;  // empty pieces too
    pieces.Feed(output.substr(at, length));
    at += length;
  }
  Require(Scanned(pieces) == expected, "any cut gives the same code");
  return 0;
}
