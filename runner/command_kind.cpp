#include "runner/command_kind.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/console_tools.h"
#include "platform/process.h"
#include "wire/case_table.h"
#include "wire/probe_command_line.h"

namespace {

// A program word without its folder and without a Windows ".exe".
std::string ProgramName(std::string program) {
  if (const size_t slash = program.find_last_of("/\\"); slash != std::string::npos) program.erase(0, slash + 1);
  if (program.size() > 4) {
    std::string suffix = program.substr(program.size() - 4);
    for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (suffix == ".exe") program.erase(program.size() - 4);
  }
  return program;
}

bool RunsTool(const std::string& program, const char* toolCommand) {
  return program == ProgramName(platform::SplitCommandLine(toolCommand)[0]);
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
  const std::string program = ProgramName(words[0]);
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
