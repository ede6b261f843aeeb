// Fuzz target: the probe mode's option scan over command-line words made from the input
// (one word per line, the first naming the case), and the reading of option numbers.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "wire/case_table.h"
#include "wire/probe_command_line.h"

namespace {

template <size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

// The value of the last "-name" option that the scan takes, as the scan pairs the words.
const std::string* LastValue(const std::vector<std::string>& words, std::string_view name) {
  static const std::vector<std::string_view> kOptions = {"-host",   "-port", "-email", "-user", "-pass",
                                                         "-domain", "-url",  "-size",  "-path"};
  const std::string* value = nullptr;
  for (size_t k = 3; k + 1 < words.size();) {
    const bool isOption = std::find(kOptions.begin(), kOptions.end(), words[k]) != kOptions.end();
    if (isOption && words[k] == name) value = &words[k + 1];
    k += isOption ? 2 : 1;
  }
  return value;
}

template <size_t N>
void CheckTextOption(const std::vector<std::string>& words, std::string_view name, const char (&field)[N]) {
  Require(Terminated(field), "every text field ends within its size");
  const std::string* value = LastValue(words, name);
  if (value == nullptr) return;
  const std::string expected = value->substr(0, N - 1);
  Require(std::memcmp(field, expected.c_str(), expected.size() + 1) == 0 || expected.find('\0') != std::string::npos,
          "a text option holds its last value, cut to the field");
}

void CheckOptions(const std::vector<std::string>& words) {
  const std::optional<ProbeCommand> command = ReadProbeCommandLine(words);
  Require(command.has_value() == (words.size() >= 4 && FindCase(words[2].c_str()) >= 0),
          "the probe mode reads a case name and at least one more word");
  if (!command) return;
  const ProbeOptions& options = command->options;
  CheckTextOption(words, "-host", options.host);
  CheckTextOption(words, "-user", options.user);
  CheckTextOption(words, "-pass", options.pass);
  CheckTextOption(words, "-domain", options.domain);
  // An empty "-email" leaves the address to be made from the account.
  if (const std::string* email = LastValue(words, "-email"); email == nullptr || !email->empty()) {
    CheckTextOption(words, "-email", options.email);
  }
  CheckTextOption(words, "-url", options.url);
  CheckTextOption(words, "-path", options.path);
  if (const std::string* port = LastValue(words, "-port")) Require(options.port == ParseNumber(*port), "-port");
  if (const std::string* size = LastValue(words, "-size")) Require(options.size == ParseNumber(*size), "-size");
}

// The number that `text` begins with, as its digits say, at the nearest limit of int32_t
// when it lies beyond them.
int32_t SaturatedNumber(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  text = text.substr(0, text.find_first_not_of("0123456789"));
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  if (text.size() > 10) return negative ? INT32_MIN : INT32_MAX;
  const int64_t magnitude = text.empty() ? 0 : std::stoll(std::string(text));
  return static_cast<int32_t>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
}

// A number reads as its digits say, saturated; written in decimal it reads back as itself,
// whatever blanks come before it and whatever non-digit follows it.
void CheckNumbers(std::string_view text) {
  const int32_t value = ParseNumber(text);
  Require(value == SaturatedNumber(text), "a number is its digits' value, saturated at the limits");
  const std::string written = std::to_string(value);
  Require(ParseNumber(written) == value, "a written number reads back");
  Require(ParseNumber(" \t\r\n" + written + "x" + std::string(text)) == value, "blanks before, text after");
  if (value > 0) Require(ParseNumber("+" + written) == value, "a plus sign");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = InputText(data, size);
  std::vector<std::string> words = {"qv3nd", "-case"};
  for (std::string& word : SplitInput(input, '\n')) words.push_back(std::move(word));
  if (words.size() >= 3) CheckOptions(words);
  CheckNumbers(input);
  return 0;
}
