#include "runner/command_consent.h"

#include <algorithm>
#include <utility>

#include "platform/console_tools.h"
#include "platform/files.h"
#include "platform/process.h"
#include "runner/command_display.h"
#include "script/deployment.h"
#include "script/variables.h"
#include "script/zentrik_app.h"
#include "wire/probe_command_line.h"

namespace {

// The program word of a tool's command text ("ping -c 4" runs "ping").
std::string ProgramOf(const char* command) { return platform::SplitCommandLine(command)[0]; }

bool IsConsoleTool(const std::string& program) {
  const platform::ConsoleTools& tools = platform::SystemConsoleTools();
  return platform::SameProgram(program, ProgramOf(tools.lookup)) ||
         platform::SameProgram(program, ProgramOf(tools.ping)) ||
         platform::SameProgram(program, ProgramOf(tools.trace));
}

// The variables the upload is built from that a script may set, each with the value it has
// without a script of its own: name order, as the question lists them.
std::vector<std::pair<std::string, std::string>> UploadTargets(const CZentrik_App& app) {
  return {{"$conntest", app.exeName}, {"$rpt-email", deployment::kReportMailbox}, {"$rpt-smtp", deployment::kMailHost}};
}

}  // namespace

bool CommandNeedsConsent(const std::string& command, const std::string& exeName) {
  const std::vector<std::string> words = platform::SplitCommandLine(command);
  if (IsConsoleTool(words[0])) return false;
  if (exeName.empty() || !platform::SameProgram(words[0], exeName)) return true;
  // Not in its probe mode, this program runs its batch mode or its wizard, which would take
  // a script, options or window-system plugins of the command's choosing; in it, "-path"
  // names a file to read or write.
  const std::optional<ProbeCommand> probe = ReadProbeCommandLine(words);
  return !probe || probe->given.test(static_cast<size_t>(ProbeOption::kPath));
}

std::vector<std::string> CommandsNeedingConsent(const CZentrik_App& app) {
  std::vector<std::string> found;
  if (!app.scriptFetched) return found;
  for (const std::string& command : app.commands) {
    if (CommandNeedsConsent(command, app.exeName)) found.push_back(command);
  }
  return found;
}

std::vector<std::string> ConsentQuestionLines(const CZentrik_App& app) {
  std::vector<std::string> lines;
  if (!app.scriptFetched) return lines;
  const std::string& password = VariableValue(app.variables, "$pass");
  for (const std::string& command : CommandsNeedingConsent(app)) lines.push_back(DisplayCommand(command, password));
  for (const auto& [name, builtIn] : UploadTargets(app)) {
    if (const std::string& value = VariableValue(app.variables, name); value != builtIn) {
      lines.push_back(name + " " + value);
    }
  }
  return lines;
}

void LeaveOutForeign(CZentrik_App& app) {
  if (!app.scriptFetched) return;
  std::erase_if(app.commands, [&app](const std::string& command) { return CommandNeedsConsent(command, app.exeName); });
  for (auto& [name, builtIn] : UploadTargets(app)) app.variables[name] = std::move(builtIn);
}
