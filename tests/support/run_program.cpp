/*
 * Builds one shell command from the program's path and its words, runs it through popen and
 * returns what it printed.
 */
#include "tests/support/run_program.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  // A quote inside a word closes the quoted text, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// The built program, or the one QV3ND_UNDER_TEST names (an installed package's).
const char* Qv3ndPath() {
  const char* underTest = std::getenv("QV3ND_UNDER_TEST");
  return underTest != nullptr && *underTest != '\0' ? underTest : QV3ND_PATH;
}

ProgramRun RunQv3nd(const std::vector<std::string>& words) {
  std::string command = Quoted(Qv3ndPath());
  for (const std::string& word : words) command += " " + Quoted(word);
  command += " 2>&1 </dev/null";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = pclose(pipe);
  // -1 stands for a command that did not exit normally, as well as for a pipe that never opened.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
