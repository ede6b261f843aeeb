// Fuzz target: the probe mode's command line written by the one writer and read back by the
// one reader gives the options written. The input is one part per line: the program, the
// case (a name of the table, or any text picking one by its length), then one option per
// line, its first byte choosing the option and the rest its value.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/fuzz/fuzz_support.h"
#include "wire/probe_command_line.h"

namespace {

// A command-line word holds no NUL byte; the program word no quote either, since its
// splitting knows no escape for one.
std::string WithoutNul(std::string text) {
  std::erase(text, '\0');
  return text;
}

ProbeKind CaseOf(const std::string& word) {
  const int index = FindCase(word.c_str());
  return kCaseTable[index >= 0 ? index : static_cast<int>(word.size() % (kCaseCount - 1))].kind;
}

// The field of a text option as text; none for the number options.
std::optional<std::string> TextField(const ProbeOptions& o, ProbeOption option) {
  switch (option) {
    case ProbeOption::kHost:
      return o.host;
    case ProbeOption::kEmail:
      return o.email;
    case ProbeOption::kUser:
      return o.user;
    case ProbeOption::kPass:
      return o.pass;
    case ProbeOption::kDomain:
      return o.domain;
    case ProbeOption::kUrl:
      return o.url;
    case ProbeOption::kPath:
      return o.path;
    case ProbeOption::kPort:
    case ProbeOption::kSize:
      break;
  }
  return std::nullopt;
}

int32_t NumberField(const ProbeOptions& o, ProbeOption option) {
  return option == ProbeOption::kPort ? o.port : o.size;
}

void CheckRoundTrip(const std::string& program, ProbeKind kind, const std::vector<ProbeArgument>& arguments) {
  const std::string line = WriteProbeCommandLine(program, kind, arguments);
  const std::vector<std::string> words = platform::SplitCommandLine(line);
  Require(!words.empty() && words[0] == program, "the program comes back as the first word");
  if (arguments.empty()) return;  // the probe mode wants a word after the case name
  const std::optional<ProbeCommand> read = ReadProbeCommandLine(words);
  Require(read.has_value(), "a written line asks for the probe mode");
  Require(kCaseTable[read->caseIndex].kind == kind, "the case comes back");

  std::optional<std::string> last[kProbeOptionCount];
  for (const ProbeArgument& argument : arguments) last[static_cast<size_t>(argument.option)] = argument.value;
  for (size_t i = 0; i < kProbeOptionCount; ++i) {
    const auto option = static_cast<ProbeOption>(i);
    Require(read->given[i] == last[i].has_value(), "exactly the written options are given");
    if (!last[i]) continue;
    const std::string& value = *last[i];
    if (const std::optional<std::string> field = TextField(read->options, option)) {
      // An empty address is made from the account; a value too long for its field is cut.
      if (option == ProbeOption::kEmail && value.empty()) continue;
      Require(FitsField(option, value) ? *field == value : value.starts_with(*field),
              "a text option holds its last value, cut only where it does not fit");
      Require(FitsField(option, value) || field->size() < value.size(), "a long value does not fit");
    } else {
      Require(NumberField(read->options, option) == ParseNumber(value), "a number option reads its value");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = SplitInput(InputText(data, size), '\n');
  std::string program = WithoutNul(parts[0]);
  std::erase(program, '"');
  if (program.empty()) program = "qv3nd";
  const ProbeKind kind = CaseOf(parts.size() > 1 ? WithoutNul(parts[1]) : "");
  std::vector<ProbeArgument> arguments;
  for (size_t i = 2; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    const auto option = static_cast<ProbeOption>(static_cast<unsigned char>(parts[i][0]) % kProbeOptionCount);
    arguments.push_back({option, WithoutNul(parts[i].substr(1))});
  }
  CheckRoundTrip(program, kind, arguments);
  return 0;
}
