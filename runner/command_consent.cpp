#include "runner/command_consent.h"

#include <algorithm>

#include "platform/console_tools.h"
#include "platform/process.h"
#include "script/zentrik_app.h"

namespace {

// The program word of a tool's command text ("ping -c 4" runs "ping").
std::string ProgramOf(const char* command) { return platform::SplitCommandLine(command)[0]; }

bool IsConsoleTool(const std::string& program) {
  const platform::ConsoleTools& tools = platform::SystemConsoleTools();
  return program == ProgramOf(tools.lookup) || program == ProgramOf(tools.ping) || program == ProgramOf(tools.trace);
}

}  // namespace

bool CommandNeedsConsent(const std::string& command, const std::string& exeName) {
  const std::vector<std::string> words = platform::SplitCommandLine(command);
  if (IsConsoleTool(words[0])) return false;
  if (words[0] != exeName || exeName.empty()) return true;
  return std::find(words.begin() + 1, words.end(), "-path") != words.end();
}

std::vector<std::string> CommandsNeedingConsent(const CZentrik_App& app) {
  std::vector<std::string> found;
  if (!app.scriptFetched) return found;
  for (const std::string& command : app.commands) {
    if (CommandNeedsConsent(command, app.exeName)) found.push_back(command);
  }
  return found;
}
