// One line of a test script: what its first word makes of it, and its argument text.
#pragma once

#include <string>
#include <string_view>

#include "wire/case_table.h"

struct ScriptLine {
  enum class Kind {
    kIgnored,   // empty, blank, or a first word the format does not know
    kVariable,  // "$name value": sets a variable
    kRun,       // "RUN command line" in any letter case: a console command as it stands
    kProbe,     // a first word that begins with a case name: a command of that kind
  };
  Kind kind = Kind::kIgnored;
  std::string word;      // the first word: the variable's name for kVariable
  std::string argument;  // the variable's value, the command line, or the command's arguments
  ProbeKind probe = kZzz;
};

/// Reads one script line, given without its line end. Leading blanks and tabs are skipped;
/// the first word is then the run of non-blank characters, and the argument text is
/// everything after the word and the one character that follows it. A first word matches a
/// case when it begins with the case's name (case-sensitive, the case table's order); "RUN"
/// is matched without regard to case; "$" alone names no variable and is ignored.
ScriptLine ParseScriptLine(std::string_view line);
