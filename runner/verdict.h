// The verdict on one command of a run: what the summary, the wizard's list and the JSON
// report say about it. A view beside the log, made from what the command printed and how
// it ended; the log itself never changes for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runner/command_kind.h"

enum class Outcome { kPassed, kFailed, kNotRun };

/// A throughput test's figures, as its speed line gives them.
struct Speed {
  double kilobytesPerSecond = 0;
  uint32_t bytes = 0;
  double seconds = 0;
};

/// How a command's child ended, as the run saw it.
struct CommandEnd {
  enum class How {
    kEnded,       // its output ran to its end; `exitStatus` when the child ended by itself
    kStopped,     // the user stopped it
    kNotStarted,  // its program could not be started
  } how = How::kEnded;
  std::optional<int> exitStatus;
};

struct Verdict {
  std::string command;  // as the log shows it, the password masked
  CommandKind kind = CommandKind::kRun;
  Outcome outcome = Outcome::kNotRun;
  /// A probe's result code, or another command's exit status; none when neither came.
  std::optional<int> code;
  std::string reason;  // in plain words
  /// The upload speed of TRTS, the receive speed of TRTR.
  std::optional<Speed> speed;
  uint32_t millis = 0;  // how long the command ran
};

/// "passed", "failed" or "not run".
const char* OutcomeName(Outcome outcome);
