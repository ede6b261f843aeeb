// Script commands as child command lines: the translation of a command word and the
// expansion of variable names.
#include <string>

#include "platform/console_tools.h"
#include "script/zentrik_app.h"

namespace {

// The prefix of a command of kind `code`: a console tool, or the program's probe mode.
std::string CommandPrefix(ProbeKind code) {
  const platform::ConsoleTools& tools = platform::SystemConsoleTools();
  const std::string probeMode = std::string("$conntest -case ") + CaseName(code);
  switch (code) {
    case kDns:
      return tools.lookup;
    case kPing:
      return tools.ping;
    case kTrcr:
      return tools.trace;
    case kSmtp:
      return probeMode + " -user $userid -pass $pass -domain $domain";
    case kPop3:
    case kImap:
      return probeMode + " -user $userid -pass $pass";
    default:  // HTTP, TRTS, TRTR and GETF take the script line's options alone
      return probeMode;
  }
}

}  // namespace

std::string CZentrik_App::TranslateCommand(ProbeKind code, std::string_view argument) {
  return CommandPrefix(code) + " " + std::string(argument);
}

bool CZentrik_App::ExpandCommands() {
  if (commands.empty()) return false;
  for (std::string& command : commands) {
    for (const auto& [name, value] : variables) {
      if (const size_t at = command.find(name); at != std::string::npos) command.replace(at, name.size(), value);
    }
  }
  return true;
}
