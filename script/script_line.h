// One line of a test script: what its first word makes of it, and its argument text.
#pragma once

#include <string>
#include <string_view>

#include "probe/case_table.h"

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

/// Reads one script line, given without its line end. The first word is the first run of
/// non-blank characters; the argument text is everything after the first word's length and
/// one more character, counted from the start of the line, so for an indented line it does
/// not begin after the word. A first word matches a case when it begins with the case's
/// name (case-sensitive, the case table's order); "RUN" is matched without regard to case.
ScriptLine ParseScriptLine(std::string_view line);
