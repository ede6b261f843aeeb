// The script state's paths, the default script and the loader.
#include "script/zentrik_app.h"

#include <sstream>

#include "platform/console_tools.h"
#include "platform/files.h"
#include "script/command_lines.h"
#include "script/deployment.h"
#include "script/resources.h"
#include "script/script_line.h"
#include "script/script_origin.h"
#include "script/sha256.h"
#include "wire/console_text.h"
#include "wire/script_limits.h"

CZentrik_App::CZentrik_App() : CZentrik_App(platform::ExecutablePath(), platform::CurrentDirectory()) {}

CZentrik_App::CZentrik_App(const std::string& executablePath, const std::string& workingDirectory)
    : resultPath(platform::FileInFolder(workingDirectory, "qv3diag.out")),
      scriptPath(platform::FileInFolder(workingDirectory, "qv3diag.conf")),
      exeName(executablePath.empty() ? std::string("qv3nd") + platform::kExecutableSuffix
                                     : platform::FileNameOf(executablePath)) {}

void CZentrik_App::WriteDefaultScript() {
  if (platform::PathExists(scriptPath)) return;
  // The built-in script is the program's own, whatever was fetched to this path before.
  if (platform::ReplaceFileContents(scriptPath, WithCrLfLineEnds(FindResourceText("QV3DIAG.CONF").value_or(""))) == 0) {
    // Only after a successful write: a failed one leaves the origin record as it was.
    ForgetScriptOrigin(scriptPath);
  }
}

// `path` is a copy, so it outlives the clearing below even when the caller passes a value out of
// `variables`. A failed load leaves loadedScript, scriptDigest, scriptOrigin and scriptFetched as
// the previous load set them.
bool CZentrik_App::LoadScript(std::string path, bool withCommands) {
  variables.clear();
  commands.clear();
  loadFailure.clear();
  std::string bytes;
  switch (platform::ReadSmallFile(path, kMaxScriptBytes, bytes)) {
    case platform::SmallFileRead::kRead:
      break;
    case platform::SmallFileRead::kCannotOpen:
      return false;
    case platform::SmallFileRead::kNotRegular:
      loadFailure = "not a regular file";
      return false;
    case platform::SmallFileRead::kTooLarge:
      loadFailure = "larger than 1 MiB";
      return false;
  }
  loadedScript = path;
  // Taken over the raw bytes, before any CR is dropped, so a change of line ends alone also gives
  // another digest.
  scriptDigest = Sha256Hex(bytes);
  const std::optional<ScriptOrigin> origin = ReadScriptOrigin(path);
  scriptOrigin = origin ? origin->address : std::string();
  // False without an origin file. With one, an empty agreedDigest never equals the 64 digits, and
  // an edit after the agreement makes the script count as fetched again.
  scriptFetched = origin && origin->agreedDigest != scriptDigest;
  // Set before the lines are read, so a script line that names either variable overrides the
  // built-in value.
  variables["$conntest"] = exeName;
  variables["$rpt-email"] = deployment::kReportMailbox;

  // A last line without a line feed is read like every other line.
  std::istringstream file(bytes);
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptLine parsed = ParseScriptLine(line);
    switch (parsed.kind) {
      case ScriptLine::Kind::kVariable:
        // The last setting wins, for commands further up too, because names are expanded only
        // after the whole script is read.
        variables[parsed.word] = std::move(parsed.argument);
        break;
      case ScriptLine::Kind::kRun:
        if (withCommands) commands.push_back(std::move(parsed.argument));
        break;
      case ScriptLine::Kind::kProbe:
        if (withCommands) commands.push_back(TranslateCommand(parsed.probe, parsed.argument));
        break;
      case ScriptLine::Kind::kIgnored:
        break;
    }
  }
  return true;
}

void CZentrik_App::AddProxyCommands(const std::string& proxyHost) {
  if (proxyHost.empty()) return;
  for (const ProbeKind tool : {kDns, kPing, kTrcr}) commands.push_back(TranslateCommand(tool, proxyHost));
}

std::string CZentrik_App::TranslateCommand(ProbeKind code, std::string_view argument) {
  return CommandPrefix(code) + " " + std::string(argument);
}

// Meant to run once per load: the commands are overwritten in place and the record of where typed
// values stand ends with each ExpandCommand call, so a second pass would search those values for
// names.
bool CZentrik_App::ExpandCommands() {
  if (commands.empty()) return false;
  accountCarriers.clear();
  for (std::string& command : commands) {
    bool carriesAccount = false;
    // Name order decides what chains: with $a set to "$b" and $b to "x", "$a" ends as "x", while a
    // "$a" that comes in through the value of $b stays.
    command = ExpandCommand(command, variables, &carriesAccount);
    // Keyed by the expanded text, so a lookup needs the command as it stands after this call;
    // equal commands share one entry.
    if (carriesAccount) accountCarriers.insert(command);
  }
  return true;
}
