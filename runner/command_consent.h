// Which commands of a script must not run before the user agrees: those that run a program
// other than this one and the console tools of the script's commands (a "RUN" line, or a
// script that replaced $conntest), and those that make this program read or write a file
// of the script's choosing ("-path": a fetch that overwrites a file, a mail that sends one).
// A fetched script arrives unauthenticated, so the setup page asks before such commands of a
// fetched script run.
#pragma once

#include <string>
#include <vector>

class CZentrik_App;

/// True when the expanded command line `command` needs the user's consent, `exeName` being
/// this program's own file name.
bool CommandNeedsConsent(const std::string& command, const std::string& exeName);

/// The commands of `app` that need the user's consent, in order; none when its script was
/// not fetched.
std::vector<std::string> CommandsNeedingConsent(const CZentrik_App& app);
