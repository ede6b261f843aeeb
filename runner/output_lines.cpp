/*
 * Reads one line of tool output at a time by narrowing a view from the left: small helpers drop
 * leading blanks, take a number or a fixed word and shorten the view, and the numeric readers
 * chain them, giving up at the first mismatch. The views point into the caller's line, so the
 * public readers copy what they found into numbers or strings. Nothing is remembered between
 * lines.
 */
#include "runner/output_lines.h"

#include <algorithm>
#include <charconv>

#include "wire/result_codes.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// Reads a number of type T at the start of `text` (after blanks) and moves `text` past it.
template <typename T>
std::optional<T> TakeNumber(std::string_view& text) {
  // With only blanks left the search gives npos, on which substr would throw; the cap at size()
  // makes the view empty instead.
  text = text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for T fails just like missing digits, and the view then still stands at it.
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

// Moves `text` past `word` when it starts with it.
bool TakeWord(std::string_view& text, std::string_view word) {
  text = text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
  // A mismatch costs only the leading blanks, so a caller can try another word at the same spot.
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// Moves `text` to just after the first `word` in it.
bool SkipPast(std::string_view& text, std::string_view word) {
  const size_t at = text.find(word);
  if (at == std::string_view::npos) return false;
  text.remove_prefix(at + word.size());
  return true;
}

// The value after "Key:" at the start of the line.
std::optional<std::string_view> KeyValue(std::string_view line, std::string_view key) {
  line = Trimmed(line);
  if (!line.starts_with(key)) return std::nullopt;
  const std::string_view value = Trimmed(line.substr(key.size()));
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ReadResultLine(std::string_view line) {
  if (!line.starts_with(std::string_view(kResultLabel, kResultLabelLength))) return std::nullopt;
  line.remove_prefix(kResultLabelLength);
  // std::from_chars accepts a minus sign but no plus, so "+250" would give none without this step.
  if (line.starts_with('+')) line.remove_prefix(1);
  return TakeNumber<int>(line);
}

// With the label "Upload Speed.", the line "Upload Speed.: 12.5 KB/sec (25600 bytes in 2.0" gives
// 12.5, 25600 and 2.0; whatever follows the seconds is not checked.
std::optional<Speed> ReadSpeedLine(std::string_view line, std::string_view label) {
  Speed speed;
  if (!TakeWord(line, label) || !TakeWord(line, ":")) return std::nullopt;
  const auto rate = TakeNumber<double>(line);
  if (!rate || !TakeWord(line, "KB/sec (")) return std::nullopt;
  const auto bytes = TakeNumber<uint32_t>(line);
  if (!bytes || !TakeWord(line, "bytes in")) return std::nullopt;
  const auto seconds = TakeNumber<double>(line);
  if (!seconds) return std::nullopt;
  return Speed{*rate, *bytes, *seconds};
}

std::optional<PingCount> ReadPingCount(std::string_view line) {
  std::string_view rest = line;
  if (SkipPast(rest, "Packets: Sent =")) {  // Windows
    const auto sent = TakeNumber<int>(rest);
    if (!sent || !TakeWord(rest, ", Received =")) return std::nullopt;
    const auto received = TakeNumber<int>(rest);
    if (!received) return std::nullopt;
    return PingCount{*sent, *received};
  }
  const auto sent = TakeNumber<int>(rest);
  if (!sent || !TakeWord(rest, "packets transmitted,")) return std::nullopt;
  const auto received = TakeNumber<int>(rest);
  if (!received || !(TakeWord(rest, "received") || TakeWord(rest, "packets received"))) return std::nullopt;
  return PingCount{*sent, *received};
}

std::optional<std::string> ReadPingTimes(std::string_view line) {
  std::string_view rest = line;
  if (SkipPast(rest, "min/avg/max") && SkipPast(rest, "=")) {  // iputils' rtt, busybox's round-trip
    const std::string_view figures = Trimmed(rest.substr(0, rest.find(" ms")));
    // Two slashes ensure that the two inner searches below succeed; npos + 1 would wrap to 0 and
    // search from the start again.
    if (std::ranges::count(figures, '/') < 2) return std::nullopt;
    // Three figures: iputils adds the deviation as a fourth.
    const size_t third = figures.find('/', figures.find('/', figures.find('/') + 1) + 1);
    // "0.1/0.2/0.3/0.05" is cut at its third slash to "0.1/0.2/0.3"; with three figures the
    // position is npos and all of them stay.
    return std::string(figures.substr(0, third)) + " ms";
  }
  // Starts over from the whole line, since "min/avg/max" without a "=" has already moved the view.
  rest = line;
  if (!TakeWord(rest, "Minimum =")) return std::nullopt;  // Windows
  const auto minimum = TakeNumber<int>(rest);
  if (!minimum || !TakeWord(rest, "ms, Maximum =")) return std::nullopt;
  const auto maximum = TakeNumber<int>(rest);
  if (!maximum || !TakeWord(rest, "ms, Average =")) return std::nullopt;
  const auto average = TakeNumber<int>(rest);
  if (!average) return std::nullopt;
  // The average comes last in the line but goes in the middle here: 1, 3, 2 becomes "1/2/3 ms".
  return std::to_string(*minimum) + "/" + std::to_string(*average) + "/" + std::to_string(*maximum) + " ms";
}

std::optional<std::string> ReadLookupName(std::string_view line) {
  const auto value = KeyValue(line, "Name:");
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::optional<std::string> ReadLookupAddress(std::string_view line) {
  auto value = KeyValue(line, "Addresses:");
  if (!value) value = KeyValue(line, "Address:");
  if (!value) return std::nullopt;
  return std::string(value->substr(0, value->find_first_of(kBlanks)));
}

std::optional<int> ReadHopNumber(std::string_view line) {
  const auto hop = TakeNumber<int>(line);
  if (!hop || *hop <= 0 || (!line.empty() && kBlanks.find(line[0]) == std::string_view::npos)) return std::nullopt;
  return hop;
}

std::string QuotableLine(std::string_view line, size_t limit) {
  std::string quoted;
  for (const char c : Trimmed(line).substr(0, limit)) quoted += c >= 0x20 && c < 0x7F ? c : '?';
  return quoted;
}
