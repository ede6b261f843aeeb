/*
 * Lays the verdicts out as a text table in two passes. Every verdict first becomes a row of
 * strings below the heading row, and the widest cell of each column sets its width. The second
 * pass pads, colours and joins the cells, under a count line.
 */
#include "batch/verdict_summary.h"

#include <algorithm>
#include <array>

#include "runner/verdict_text.h"

namespace {

// The order here must match the cells in Heading and CellsOf and the flags in kRightAligned;
// kColumns stays last because it serves as the count.
enum Column { kNumber, kKind, kResult, kCode, kTime, kSpeed, kReason, kCommand, kColumns };
using Row = std::array<std::string, kColumns>;

constexpr std::array<bool, kColumns> kRightAligned = {true, false, false, true, true, true, false, false};
constexpr const char* kGap = "  ";

Row Heading() { return {"#", "test", "result", "code", "time", "speed", "reason", "command"}; }

// The time is a dash only for a command that did not run and has 0 ms; one with time spent still
// shows it.
Row CellsOf(size_t number, const Verdict& v) {
  return {std::to_string(number),
          CommandKindName(v.kind),
          OutcomeName(v.outcome),
          v.code ? std::to_string(*v.code) : "-",
          v.outcome == Outcome::kNotRun && v.millis == 0 ? "-" : DurationText(v.millis),
          v.speed ? SpeedText(*v.speed) : "",
          v.reason,
          v.command};
}

const char* ColourOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::kPassed:
      return "\x1b[32m";
    case Outcome::kFailed:
      return "\x1b[31m";
    default:
      return "\x1b[33m";
  }
}

}  // namespace

std::string FormatVerdictSummary(const std::vector<Verdict>& verdicts, bool colour) {
  std::vector<Row> rows = {Heading()};
  for (size_t i = 0; i < verdicts.size(); ++i) rows.push_back(CellsOf(i + 1, verdicts[i]));
  std::array<size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (int c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string text = "qv3nd: " + VerdictCount(verdicts) + "\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string line;
    for (int c = 0; c < kColumns; ++c) {
      const std::string& cell = rows[r][c];
      // Measured on the bare cell, since the colour sequences added later take no room on screen.
      // The command comes last and needs no padding.
      const std::string padding(c == kCommand ? 0 : widths[c] - cell.size(), ' ');
      const bool coloured = colour && r > 0 && c == kResult;
      if (c > 0) line += kGap;
      if (kRightAligned[c]) line += padding;
      line += coloured ? ColourOf(verdicts[r - 1].outcome) + cell + "\x1b[0m" : cell;
      if (!kRightAligned[c]) line += padding;
    }
    // Removes the padding left at the end when the last cells are empty.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}
