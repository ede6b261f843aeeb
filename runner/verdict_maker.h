// VerdictMaker: the verdict on one command, made from the bytes its child prints, as they
// arrive in chunks cut anywhere, and from how the child ended. It keeps only the figures it
// reads and the line being read, never the output itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runner/output_lines.h"
#include "runner/verdict.h"

class VerdictMaker {
 public:
  explicit VerdictMaker(CommandKind kind) : kind_(kind) {}

  /// Takes the next bytes of the command's output.
  void Feed(std::string_view bytes);

  /// The verdict once the command has ended as `end` says. A probe passes when its result
  /// line says 0; the lookup when an address came back; ping when replies came and it ended
  /// with status 0; a route trace and any other program when it ended with status 0. The
  /// command's text and time are the caller's to fill in.
  Verdict Finish(const CommandEnd& end);

 private:
  void EndLine();
  void TakeLine(std::string_view line);
  Verdict ProbeVerdict() const;
  Verdict ToolVerdict(const CommandEnd& end) const;
  std::string StatusReason(const CommandEnd& end) const;

  CommandKind kind_;
  std::string line_;  // the start of the line being read, at most kMaxLine bytes
  std::string lastLine_;
  std::optional<int> resultCode_;
  std::optional<Speed> uploadSpeed_;
  std::optional<Speed> receiveSpeed_;
  std::optional<PingCount> pingCount_;
  std::optional<std::string> pingTimes_;
  bool lookupNamed_ = false;  // nslookup's answer has begun: its addresses follow
  std::optional<std::string> address_;
  std::optional<int> hops_;
};
