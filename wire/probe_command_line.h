// The probe mode's command line, the contract between the program and its probe children:
// the one writer that every caller builds a child's line with (the script's probe commands,
// the upload, the fetch of a remote script), and the one reader that the probe mode, the
// consent to a fetched script's commands and the verdicts' command kinds take it apart with.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/case_table.h"
#include "wire/probe_options.h"

/// One option of a command line to write, with its value.
struct ProbeArgument {
  ProbeOption option;
  std::string value;
};

/// The line that runs `program` in probe mode with case `kind` and `arguments` in their
/// order: "PROGRAM -case NAME -option value ...". The program and each value reach the
/// child as exactly one word, byte for byte: a value without blanks, tabs and quotes goes in
/// as it is, any other in quotes; the value of "-path" always goes in quotes.
std::string WriteProbeCommandLine(std::string_view program, ProbeKind kind,
                                  const std::vector<ProbeArgument>& arguments);

/// A command line as the probe mode reads it.
struct ProbeCommand {
  int caseIndex = -1;  // the row of the case table
  ProbeOptions options;
  std::bitset<kProbeOptionCount> given;  // the options the line set, by ProbeOption
};

/// A command-line word as 8-bit text. The words arrive as UTF-8 here and stay as they are.
std::string NarrowArgument(const std::string& word);

/// Reads the words of a command line (the program path first) as the probe mode does: the
/// second word "-case", the third a case name (FindCase), and at least one word more; then
/// the case defaults, the option pairs from the fourth word on (a word is looked at only
/// while a value follows it, a word that is no option is skipped alone, a later option
/// replaces an earlier one), and "-email" the account's address (AccountAddress of user and
/// domain) when it is still empty.
/// None when the words do not ask for the probe mode.
std::optional<ProbeCommand> ReadProbeCommandLine(const std::vector<std::string>& words);
