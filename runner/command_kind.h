// What kind of test a command of the run is, told from its command line: one of the
// program's own probes, one of the console tools that the script's lookup, ping and
// route-trace lines run, or any other program (a RUN line).
#pragma once

#include <string_view>

enum class CommandKind { kRun, kDns, kPing, kTrcr, kSmtp, kPop3, kImap, kHttp, kTrts, kTrtr, kGetf };

/// The kind of `commandLine`: a probe when its words after the program are "-case", a case
/// that runs a probe and at least one more word, as the probe mode itself decides; DNS, PING
/// or TRCR when its program is the system's lookup, ping or route-trace tool; RUN otherwise.
CommandKind ClassifyCommand(std::string_view commandLine);

/// "RUN", or the script word of the kind ("DNS", "SMTP", ...).
const char* CommandKindName(CommandKind kind);

/// Whether the command is one of the program's own probes, whose result line tells the outcome.
bool IsProbe(CommandKind kind);
