/*
 * Turns the words after "-batch" into a BatchOptions. Two lookups map a word to a pointer to the
 * member it sets, so the reading loop needs no case per option. Flags are tried first, then
 * options with a value, and a word that neither knows ends the reading without a result.
 */
#include "batch/batch_options.h"

#include <cstddef>
#include <utility>

namespace {

// The options that take the next word as their value.
std::optional<std::string> BatchOptions::*ValueOption(const std::string& word) {
  if (word == "-script") return &BatchOptions::script;
  if (word == "-out") return &BatchOptions::out;
  if (word == "-user") return &BatchOptions::user;
  if (word == "-domain") return &BatchOptions::domain;
  if (word == "-json") return &BatchOptions::json;
  return nullptr;
}

bool BatchOptions::*FlagOption(const std::string& word) {
  if (word == "-full-email") return &BatchOptions::fullEmail;
  if (word == "-upload") return &BatchOptions::upload;
  if (word == "-allow-foreign") return &BatchOptions::allowForeign;
  return nullptr;
}

}  // namespace

bool IsBatchCommandLine(const std::vector<std::string>& words) { return words.size() > 1 && words[1] == "-batch"; }

std::optional<BatchOptions> ReadBatchOptions(const std::vector<std::string>& words) {
  BatchOptions options;
  for (size_t at = 2; at < words.size(); ++at) {
    if (const auto flag = FlagOption(words[at])) {
      options.*flag = true;
    } else if (const auto value = ValueOption(words[at])) {
      // Steps onto the value, and the loop's own increment then passes it: with "-out" at 2, the
      // value is at 3 and the next option at 4.
      if (++at == words.size()) return std::nullopt;
      // The value is taken as it stands, so "-out -upload" names a file "-upload" and sets no
      // flag; a repeated option keeps its last value.
      options.*value = words[at];
    } else {
      return std::nullopt;
    }
  }
  return options;
}

const char* BatchUsage() {
  return "usage: qv3nd -batch [-script PATH|http://ADDRESS] [-out PATH] [-user ACCOUNT] [-domain DOMAIN]\n"
         "                    [-full-email] [-upload] [-allow-foreign] [-json PATH|-]\n"
         "Runs the test script without a window: the log on standard output, the result file at -out,\n"
         "a summary on standard error, and with -json the verdicts as a JSON report (\"-\": on standard\n"
         "output instead of the log).\n"
         "The password comes from QV3ND_PASS, else from a prompt on the terminal, else from the script.\n"
         "Exit status: 0 finished, 1 result file or upload failed, 2 preparation or command-line error,\n"
         "130 interrupted.\n";
}
