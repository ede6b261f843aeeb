// Script commands as child command lines: the prefix that a command word translates into,
// and the expansion of variable names in one command (CZentrik_App::TranslateCommand and
// ExpandCommands tell the rules).
#pragma once

#include <map>
#include <string>

#include "wire/case_table.h"

/// The prefix of a command of kind `code`: a console tool, or the program's probe mode with
/// the account options its case takes, as variable names.
std::string CommandPrefix(ProbeKind code);

/// `command` with the names of `variables` replaced by their values. `carriesAccount`, when
/// given, tells whether the account's name, password or address ("$userid", "$pass",
/// "$email") went anywhere but into the value word of the probe's own "-user", "-pass" or
/// "-email": a word of the command's choosing, sent where the command sends it.
std::string ExpandCommand(std::string command, const std::map<std::string, std::string>& variables,
                          bool* carriesAccount = nullptr);
