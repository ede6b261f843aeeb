// Runs the program under test as a command with its words, and collects what it prints.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  std::string output;  // standard output and standard error, merged as they came
  int exitStatus = -1;
};

/// Runs the built qv3nd with `words` after its path.
ProgramRun RunQv3nd(const std::vector<std::string>& words);
/// The path of the built qv3nd, or of the program that QV3ND_UNDER_TEST names.
const char* Qv3ndPath();
