/*
 * Turns one command's output and end into a verdict. Feed cuts the bytes into lines, wherever the
 * chunks break, and TakeLine keeps the facts that the command's kind calls for. Finish then picks
 * the verdict: a probe is judged by its result line, other commands by ToolVerdict from the facts
 * read and the exit status. The facts are never reset, so one maker serves one command.
 */
#include "runner/verdict_maker.h"

#include "wire/result_reasons.h"
#include "texts/string_table.h"

namespace {

// A line's first bytes are enough for every line a verdict reads; a throughput probe's
// dots may run for megabytes.
constexpr size_t kMaxLine = 512;

Verdict Made(Outcome outcome, std::optional<int> code, std::string reason) {
  Verdict verdict;
  verdict.outcome = outcome;
  verdict.code = code;
  verdict.reason = std::move(reason);
  return verdict;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kPassed:
      return "passed";
    case Outcome::kFailed:
      return "failed";
    default:
      return "not run";
  }
}

void VerdictMaker::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    // Bytes past the limit are dropped, not carried into the next line: with 500 bytes held, a
    // 40-byte piece adds 12.
    line_.append(piece.substr(0, kMaxLine - std::min(line_.size(), kMaxLine)));
    // The unfinished line waits in line_ for the next chunk or for Finish.
    if (end == std::string_view::npos) return;
    EndLine();
    bytes.remove_prefix(end + 1);
  }
}

// The probe's lines end in CR CR LF, the tools' in LF.
void VerdictMaker::EndLine() {
  std::string_view line = line_;
  while (line.ends_with('\r')) line.remove_suffix(1);
  TakeLine(line);
  line_.clear();
}

void VerdictMaker::TakeLine(std::string_view line) {
  if (const std::string quoted = QuotableLine(line); !quoted.empty()) lastLine_ = quoted;
  if (IsProbe(kind_)) {
    // A later match replaces an earlier one, and a line that does not match leaves the value
    // alone.
    if (const auto code = ReadResultLine(line)) resultCode_ = code;
    if (const auto speed = ReadSpeedLine(line, StringText(kTextUploadSpeed))) uploadSpeed_ = speed;
    if (const auto speed = ReadSpeedLine(line, StringText(kTextReceiveSpeed))) receiveSpeed_ = speed;
  } else if (kind_ == CommandKind::kPing) {
    if (const auto count = ReadPingCount(line)) pingCount_ = count;
    if (const auto times = ReadPingTimes(line)) pingTimes_ = times;
  } else if (kind_ == CommandKind::kDns) {
    if (ReadLookupName(line)) lookupNamed_ = true;
    // The first address from the name line on is kept; one printed before that line is ignored.
    if (const auto address = ReadLookupAddress(line); address && lookupNamed_ && !address_) address_ = address;
  } else if (kind_ == CommandKind::kTrcr) {
    if (const auto hop = ReadHopNumber(line)) hops_ = hop;
  }
}

Verdict VerdictMaker::Finish(const CommandEnd& end) {
  // Output may end without a newline, and its last line can be the one that decides.
  if (!line_.empty()) EndLine();
  Verdict verdict;
  if (end.how == CommandEnd::How::kNotStarted) {
    verdict = Made(Outcome::kFailed, std::nullopt, "the program cannot be started");
  } else if (IsProbe(kind_) && resultCode_) {
    // A result line that came before a stop still tells how the probe went.
    verdict = ProbeVerdict();
  } else if (end.how == CommandEnd::How::kStopped) {
    verdict = Made(Outcome::kNotRun, std::nullopt, "stopped");
  } else if (IsProbe(kind_)) {
    verdict = Made(Outcome::kFailed, std::nullopt, "the probe ended without a result line");
  } else {
    verdict = ToolVerdict(end);
  }
  verdict.kind = kind_;
  return verdict;
}

Verdict VerdictMaker::ProbeVerdict() const {
  Verdict verdict =
      Made(*resultCode_ == 0 ? Outcome::kPassed : Outcome::kFailed, resultCode_, ResultMeaning(*resultCode_));
  // A failed transfer's figures measure nothing.
  if (*resultCode_ != 0) return verdict;
  if (kind_ == CommandKind::kTrts) verdict.speed = uploadSpeed_;
  if (kind_ == CommandKind::kTrtr) verdict.speed = receiveSpeed_;
  return verdict;
}

Verdict VerdictMaker::ToolVerdict(const CommandEnd& end) const {
  // An empty optional never equals 0, so a child without an exit status did not exit well.
  const bool exitedWell = end.exitStatus == 0;
  switch (kind_) {
    case CommandKind::kDns:
      // The address alone decides here; the exit status is just recorded.
      if (address_) return Made(Outcome::kPassed, end.exitStatus, "address " + *address_);
      return Made(Outcome::kFailed, end.exitStatus,
                  "no address came back" + (lastLine_.empty() ? "" : ": " + lastLine_));
    case CommandKind::kPing:
      if (pingCount_) {
        const PingCount& c = *pingCount_;
        std::string reason = std::to_string(c.received) + " of " + std::to_string(c.sent) + " answered";
        // Whole percent, rounded down: 2 of 3 answered gives 1 * 100 / 3 = 33. The check avoids a
        // division by zero.
        if (c.sent > 0) reason += ", " + std::to_string((c.sent - c.received) * 100 / c.sent) + "% loss";
        if (pingTimes_ && c.received > 0) reason += ", round trip min/avg/max " + *pingTimes_;
        // Partial loss still passes, as long as the exit status is 0 and at least one reply came.
        return Made(exitedWell && c.received > 0 ? Outcome::kPassed : Outcome::kFailed, end.exitStatus, reason);
      }
      // Without a count line, the exit status decides below.
      break;
    case CommandKind::kTrcr:
      if (exitedWell && hops_) {
        return Made(Outcome::kPassed, end.exitStatus, std::to_string(*hops_) + (*hops_ == 1 ? " hop" : " hops"));
      }
      break;
    default:
      break;
  }
  return Made(exitedWell ? Outcome::kPassed : Outcome::kFailed, end.exitStatus, StatusReason(end));
}

std::string VerdictMaker::StatusReason(const CommandEnd& end) const {
  if (!end.exitStatus) return "ended without an exit status (a signal)" + (lastLine_.empty() ? "" : ": " + lastLine_);
  const std::string status = "ended with status " + std::to_string(*end.exitStatus);
  // The last line is quoted after a nonzero status as the likely cause; after 0 the status stands
  // alone.
  return *end.exitStatus == 0 || lastLine_.empty() ? status : status + ": " + lastLine_;
}
