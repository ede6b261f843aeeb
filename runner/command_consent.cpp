#include "runner/command_consent.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/console_tools.h"
#include "platform/files.h"
#include "platform/process.h"
#include "runner/command_display.h"
#include "runner/quoted_password.h"
#include "script/deployment.h"
#include "script/script_origin.h"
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

// Whether a command of a fetched script needs consent: by what it runs or writes, or since
// it carries the account's words to wherever it sends them.
bool IsForeign(const CZentrik_App& app, const std::string& command) {
  return CommandNeedsConsent(command, app.exeName) || app.accountCarriers.count(command) != 0;
}

// The variables the upload is built from that a script may set, each with the value it has
// without a script of its own: name order, as the question lists them.
std::vector<std::pair<std::string, std::string>> UploadTargets(const CZentrik_App& app) {
  return {{"$conntest", app.exeName}, {"$rpt-email", deployment::kReportMailbox}, {"$rpt-smtp", deployment::kMailHost}};
}

// The hosts the built-in script names: the only ones the account's words go to unasked.
bool IsBuiltInHost(std::string_view host) {
  const auto same = [host](std::string_view builtIn) {
    return std::ranges::equal(host, builtIn, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
  };
  return std::ranges::any_of(
      std::initializer_list<std::string_view>{deployment::kMailHost, deployment::kBackupMailHost, deployment::kWebHost,
                                              deployment::kThroughputHost, deployment::kReferenceHostA,
                                              deployment::kReferenceHostB},
      same);
}

// A mail probe logs in with the account: to a host of the script's choosing, that host's
// owner gets the name and the password.
bool LogsInElsewhere(const ProbeCommand& probe) {
  const ProbeKind kind = kCaseTable[probe.caseIndex].kind;
  return (kind == kSmtp || kind == kPop3 || kind == kImap) && !IsBuiltInHost(probe.options.host);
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
  if (!probe || probe->given.test(static_cast<size_t>(ProbeOption::kPath))) return true;
  // Without "-path" a fetch writes over the script itself, unasked the next time.
  return kCaseTable[probe->caseIndex].kind == kGetf || LogsInElsewhere(*probe);
}

std::vector<std::string> CommandsNeedingConsent(const CZentrik_App& app) {
  std::vector<std::string> found;
  if (!app.scriptFetched) return found;
  for (const std::string& command : app.commands) {
    if (IsForeign(app, command)) found.push_back(command);
  }
  return found;
}

std::vector<std::string> ConsentQuestionLines(const CZentrik_App& app) {
  std::vector<std::string> lines;
  if (!app.scriptFetched) return lines;
  const std::string& password = VariableValue(app.variables, "$pass");
  for (const std::string& command : CommandsNeedingConsent(app)) {
    // The password stands anywhere in a command that carries it: shown as the log shows it.
    QuotedPasswordFilter filter(password);
    const std::string shown = filter.Pass(DisplayCommand(command, password));
    lines.push_back(shown + filter.Finish());
  }
  for (const auto& [name, builtIn] : UploadTargets(app)) {
    if (const std::string& value = VariableValue(app.variables, name); value != builtIn) {
      lines.push_back(name + " " + value);
    }
  }
  return lines;
}

void LeaveOutForeign(CZentrik_App& app) {
  if (!app.scriptFetched) return;
  std::erase_if(app.commands, [&app](const std::string& command) { return IsForeign(app, command); });
  for (auto& [name, builtIn] : UploadTargets(app)) app.variables[name] = std::move(builtIn);
}

void AgreeToScript(CZentrik_App& app) {
  if (app.scriptOrigin.empty()) return;
  WriteScriptOrigin(app.loadedScript, {app.scriptOrigin, app.scriptDigest});
  app.scriptFetched = false;
}
