// The batch mode's command line: "-batch" followed by its options.
#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the options of a batch run ask for; a field without a value was not given.
struct BatchOptions {
  std::optional<std::string> script;  // a script file or an "http://" address
  std::optional<std::string> out;     // the result file
  std::optional<std::string> user;
  std::optional<std::string> domain;
  std::optional<std::string> json;  // where the JSON report goes: a path, or "-" for standard output
  bool fullEmail = false;           // the account is the whole address
  bool upload = false;              // mail the result file when the run has finished
  bool allowForeign = false;        // run a fetched script's foreign commands too
};

/// Whether the command line (program path first) asks for the batch mode.
bool IsBatchCommandLine(const std::vector<std::string>& words);

/// The options of a batch command line (program path first, "-batch" second); none when a
/// word is not an option of the mode or an option lacks its value.
std::optional<BatchOptions> ReadBatchOptions(const std::vector<std::string>& words);

/// The batch mode's usage text, ending in a line end.
const char* BatchUsage();
