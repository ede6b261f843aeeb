/*
 * Assembles the JSON document by joining strings, with its indentation and line ends written into
 * the literals. FormatRunReport builds the test objects first, then places them after the run's
 * own fields. Free text goes through JsonString for quoting and escaping, while absent optional
 * values become a bare null, so their keys stay in the document.
 */
#include "batch/run_report.h"

#include "batch/json_text.h"
#include "runner/verdict_text.h"

namespace {

// Returns a finished JSON value: time 0 gives "1970-01-01T00:00:00Z" with its quotes, and a time
// that is unset or cannot be converted gives null.
std::string Timestamp(const std::optional<std::time_t>& time) {
  if (!time) return "null";
  char text[32];
  const std::tm* utc = std::gmtime(&*time);
  if (utc == nullptr || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", utc) == 0) return "null";
  return std::string("\"") + text + "\"";
}

std::string Optional(const std::optional<int>& value) { return value ? std::to_string(*value) : "null"; }

// The description's lines, without their line ends and without empty lines.
std::string MachineLines(const std::string& description) {
  std::string lines;
  for (size_t at = 0; at < description.size();) {
    size_t end = description.find('\n', at);
    if (end == std::string::npos) end = description.size();
    std::string_view line = std::string_view(description).substr(at, end - at);
    while (line.ends_with('\r')) line.remove_suffix(1);
    // The separator precedes each kept line, so no comma trails the last one. "A\r\r\n\r\r\nB"
    // gives two entries, A and B.
    if (!line.empty()) lines += std::string(lines.empty() ? "\n    " : ",\n    ") + JsonString(line);
    // After a last line without LF this lands one past the size, which still ends the loop.
    at = end + 1;
  }
  return lines.empty() ? "[]" : "[" + lines + "\n  ]";
}

std::string SpeedObject(const std::optional<Speed>& speed) {
  if (!speed) return "null";
  return "{\"kilobytesPerSecond\": " + FixedText(speed->kilobytesPerSecond, 2) +
         ", \"bytes\": " + std::to_string(speed->bytes) + ", \"seconds\": " + FixedText(speed->seconds, 3) + "}";
}

std::string TestObject(size_t number, const Verdict& v) {
  // Dividing by 1000.0 instead of 1000 keeps the milliseconds: 1234 becomes 1.234.
  return "    {\"number\": " + std::to_string(number) + ", \"kind\": " + JsonString(CommandKindName(v.kind)) +
         ", \"command\": " + JsonString(v.command) + ",\n     \"result\": " + JsonString(OutcomeName(v.outcome)) +
         ", \"code\": " + Optional(v.code) + ", \"reason\": " + JsonString(v.reason) +
         ",\n     \"seconds\": " + FixedText(v.millis / 1000.0, 3) + ", \"speed\": " + SpeedObject(v.speed) + "}";
}

}  // namespace

std::string FormatRunReport(const RunReport& report) {
  std::string tests;
  for (size_t i = 0; i < report.tests.size(); ++i) {
    tests += (i == 0 ? "\n" : ",\n") + TestObject(i + 1, report.tests[i]);
  }
  return "{\n"
         "  \"format\": \"qv3nd run report\",\n"
         "  \"version\": " +
         std::to_string(kRunReportVersion) +
         ",\n"
         "  \"start\": " +
         Timestamp(report.start) + ",\n  \"end\": " + Timestamp(report.end) +
         ",\n  \"status\": " + JsonString(report.status) + ",\n  \"exitStatus\": " + std::to_string(report.exitStatus) +
         ",\n  \"resultFile\": " + (report.resultFile ? JsonString(*report.resultFile) : "null") +
         ",\n  \"machine\": " + MachineLines(report.machineDescription) + ",\n  \"tests\": [" + tests +
         (tests.empty() ? "]\n" : "\n  ]\n") + "}\n";
}
