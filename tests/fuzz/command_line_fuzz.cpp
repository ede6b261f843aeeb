// Fuzz target: the Windows command-line splitting, on the input as a command line and on
// command lines of words made of the input (one word per line), each in quotes.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/process.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckSplit(std::string_view line) {
  const std::vector<std::string> words = platform::SplitCommandLine(line);
  Require(!words.empty(), "there is always a program word");
  size_t characters = 0;
  for (const std::string& word : words) {
    characters += word.size();
    Require(std::ranges::all_of(word, [&](char c) { return line.find(c) != std::string_view::npos; }),
            "a word holds only characters of the line");
  }
  Require(characters <= line.size(), "the words are no longer than the line");
  if (line.find('"') == std::string_view::npos) {
    for (size_t i = 1; i < words.size(); ++i) {
      Require(!words[i].empty() && words[i].find_first_of(" \t") == std::string::npos, "unquoted words hold no blank");
    }
  }
}

void CheckRoundTrip(const std::vector<std::string>& words) {
  if (words[0].find('"') != std::string::npos) return;  // a program name cannot hold a quote
  std::string line = "\"" + words[0] + "\"";
  for (size_t i = 1; i < words.size(); ++i) {
    line +=
        (i % 2 == 1 ? " " : " \t ") + platform::QuoteCommandLineWord(words[i], platform::WordPlace::kQuotedArgument);
  }
  Require(platform::SplitCommandLine(line) == words, "quoted words split back into themselves");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = InputText(data, size);
  CheckSplit(input);
  CheckRoundTrip(SplitInput(input, '\n'));
  return 0;
}
