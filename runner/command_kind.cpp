#include "runner/command_kind.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/console_tools.h"
#include "platform/files.h"
#include "platform/process.h"
#include "wire/case_table.h"
#include "wire/probe_command_line.h"

namespace {

// Whether a program word names the tool of `toolCommand`, wherever its folder: on Windows in
// any letter case and with or without ".exe", as the consent compares program names.
bool RunsTool(const std::string& program, const char* toolCommand) {
  return platform::SameProgram(platform::FileNameOf(program),
                               platform::FileNameOf(platform::SplitCommandLine(toolCommand)[0]));
}

CommandKind ProbeCommandKind(ProbeKind kind) {
  switch (kind) {
    case kSmtp:
      return CommandKind::kSmtp;
    case kPop3:
      return CommandKind::kPop3;
    case kImap:
      return CommandKind::kImap;
    case kHttp:
      return CommandKind::kHttp;
    case kTrts:
      return CommandKind::kTrts;
    case kTrtr:
      return CommandKind::kTrtr;
    case kGetf:
      return CommandKind::kGetf;
    default:  // DNS, PING and TRCR run nothing in the probe mode
      return CommandKind::kRun;
  }
}

}  // namespace

CommandKind ClassifyCommand(std::string_view commandLine) {
  const std::vector<std::string> words = platform::SplitCommandLine(commandLine);
  // A probe exactly when the probe mode would take the line as one.
  if (const std::optional<ProbeCommand> probe = ReadProbeCommandLine(words)) {
    return ProbeCommandKind(kCaseTable[probe->caseIndex].kind);
  }
  const std::string& program = words[0];
  const platform::ConsoleTools& tools = platform::SystemConsoleTools();
  if (RunsTool(program, tools.lookup)) return CommandKind::kDns;
  if (RunsTool(program, tools.ping)) return CommandKind::kPing;
  if (RunsTool(program, tools.trace)) return CommandKind::kTrcr;
  return CommandKind::kRun;
}

const char* CommandKindName(CommandKind kind) {
  constexpr const char* kNames[] = {"RUN",  "DNS",  "PING", "TRCR", "SMTP", "POP3",
                                    "IMAP", "HTTP", "TRTS", "TRTR", "GETF"};
  return kNames[static_cast<int>(kind)];
}

bool IsProbe(CommandKind kind) { return kind >= CommandKind::kSmtp; }
