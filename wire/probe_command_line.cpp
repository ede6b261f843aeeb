/*
 * Writes and reads the command line that hands one probe its options. The reader fills them in
 * layers: the case defaults, then the pairs on the line, and last the derived mail address, so
 * that each layer can replace or build on the one before.
 */
#include "wire/probe_command_line.h"

#include "platform/command_line.h"
#include "wire/account_address.h"

std::string WriteProbeCommandLine(std::string_view program, ProbeKind kind,
                                  const std::vector<ProbeArgument>& arguments) {
  using platform::QuoteCommandLineWord;
  using platform::WordPlace;
  std::string line = QuoteCommandLineWord(program, WordPlace::kProgram) + " -case " + CaseName(kind);
  for (const ProbeArgument& argument : arguments) {
    const WordPlace place = argument.option == ProbeOption::kPath ? WordPlace::kQuotedArgument : WordPlace::kArgument;
    line += std::string(" ") + OptionWord(argument.option) + " " + QuoteCommandLineWord(argument.value, place);
  }
  return line;
}

std::string NarrowArgument(const std::string& word) { return word; }

std::optional<ProbeCommand> ReadProbeCommandLine(const std::vector<std::string>& words) {
  if (words.size() < 4 || NarrowArgument(words[1]) != "-case") return std::nullopt;
  ProbeCommand command;
  command.caseIndex = FindCase(NarrowArgument(words[2]).c_str());
  if (command.caseIndex < 0) return std::nullopt;
  ProbeOptions& options = command.options;
  ApplyCaseDefaults(command.caseIndex, options);
  // The bound keeps words[k + 1] in range and ignores a last word without a value. An unknown word
  // advances by one only, so in "x -port 25" the pair is still found.
  for (size_t k = 3; k + 1 < words.size();) {
    const std::optional<ProbeOption> option = FindOption(words[k]);
    if (!option) {
      ++k;
      continue;
    }
    SetOption(options, *option, NarrowArgument(words[k + 1]));
    command.given.set(static_cast<size_t>(*option));
    k += 2;
  }
  // Done after the loop because user and domain may come in any order. An "-email" with an empty
  // value is filled here too, though its given bit is set.
  if (options.email[0] == '\0') SetTextField(options.email, AccountAddress(options.user, options.domain));
  return command;
}
