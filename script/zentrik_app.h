// CZentrik_App: the application object's script state — the default paths, the program's
// own file name, the variables and the command list of the run — and the operations that
// write the default script, load a script, translate its commands and expand variables.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "wire/case_table.h"

class CZentrik_App {
 public:
  /// The paths of the program started in the process's working directory.
  CZentrik_App();

  /// The paths for a program at `executablePath` started in `workingDirectory`: the result
  /// file "qv3diag.out" and the script "qv3diag.conf" in that folder (relative to the working
  /// directory when it is empty), and the executable's file name ("qv3nd" when the path is
  /// empty).
  CZentrik_App(const std::string& executablePath, const std::string& workingDirectory);

  std::string resultPath;  // default path of the result file
  std::string scriptPath;  // default script path: where the default and fetched scripts live
  std::string exeName;     // the program's file name without folder: the value of $conntest

  std::map<std::string, std::string> variables;  // name with its "$" to value, byte-wise order
  std::list<std::string> commands;               // the run's command lines, in script order

  /// The script came from a remote fetch and the user has not agreed to it as it stands, so
  /// its foreign commands need consent before they run. LoadScript sets it from the
  /// script's origin (ReadScriptOrigin); a fetch sets it once its child has started.
  bool scriptFetched = false;
  /// The address the loaded script was fetched from; empty for the user's own script.
  std::string scriptOrigin;
  /// The file LoadScript last read, and the digest (Sha256Hex) of what it read there: what
  /// an agreement to the script is kept by.
  std::string loadedScript;
  std::string scriptDigest;
  /// The expanded commands that carry the account's name, password or address in a word of
  /// their own choosing (ExpandCommand's `carriesAccount`), filled by ExpandCommands.
  std::set<std::string> accountCarriers;
  /// Why the last fetch brought no script, where it can tell ("larger than 1 MiB", "not
  /// complete within 60 s"); empty otherwise.
  std::string fetchFailure;

  /// Writes the built-in default script to scriptPath, with CR LF line ends, unless a file
  /// is there already. Fails silently.
  void WriteDefaultScript();

  /// Rebuilds `variables` (and, with `withCommands`, `commands`) from the script at `path`:
  /// both are emptied, then $conntest and $rpt-email get their built-in values and the lines
  /// are read in order. False, with both empty, when the file cannot be opened or is no
  /// script: not a regular file (a device or a pipe is never read), or more than
  /// kMaxScriptBytes; `loadFailure` then says which. Once read, `loadedScript`,
  /// `scriptDigest`, `scriptOrigin` and `scriptFetched` tell what was loaded.
  bool LoadScript(std::string path, bool withCommands);

  /// Why the last LoadScript failed, to follow the message that names the script: empty when
  /// the file could not be opened, "not a regular file" or "larger than 1 MiB".
  std::string loadFailure;

  /// Adds a lookup, a ping and a route trace of `proxyHost` at the end of `commands`;
  /// nothing for an empty host.
  void AddProxyCommands(const std::string& proxyHost);

  /// The child command line of a script command of kind `code` with `argument`: the tool or
  /// probe-mode prefix of the kind, one blank, the argument text. Variable names stay as
  /// they are.
  static std::string TranslateCommand(ProbeKind code, std::string_view argument);

  /// Replaces the variable names in every command by their values: for each variable in
  /// name order, its first occurrence in the command as it stands then, except inside the
  /// values the user types ($userid, $domain, $pass, $email), which are never searched for
  /// names again. A name that stands as a word of its own receives its value as exactly one
  /// word for the child (in quotes when it holds a blank, tab or quote, or is empty); a name
  /// inside a longer word or inside quotes receives it as it stands. False, with nothing
  /// changed, when there are no commands.
  bool ExpandCommands();
};
