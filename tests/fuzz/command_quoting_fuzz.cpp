// Fuzz target: values written as command-line words. Each line of the input is a value:
// quoted, it splits back into the same word, and a value that needs no quotes is written as
// it is; the lines as the words of one command line split back into themselves, and each
// word lies where FindCommandLineWords puts it; a password expanded into a probe command
// arrives whole and the log shows no byte of it.
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/process.h"
#include "runner/command_display.h"
#include "script/zentrik_app.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using platform::QuoteCommandLineWord;
using platform::SplitCommandLine;
using platform::WordPlace;

bool NeedsQuotes(const std::string& value) {
  return value.empty() || value.find_first_of(" \t\"") != std::string::npos;
}

void CheckValue(const std::string& value) {
  const std::string argument = QuoteCommandLineWord(value);
  Require(NeedsQuotes(value) || argument == value, "a value without blanks, tabs and quotes is written as it is");
  Require(SplitCommandLine("p " + argument) == std::vector<std::string>{"p", value}, "an argument splits back whole");
  const std::string quoted = QuoteCommandLineWord(value, WordPlace::kQuotedArgument);
  Require(quoted.starts_with('"') && SplitCommandLine("p " + quoted) == std::vector<std::string>{"p", value},
          "a quoted argument splits back whole");
  const std::string program = QuoteCommandLineWord(value, WordPlace::kProgram);
  if (SplitCommandLine(program + " x") != std::vector<std::string>{value, "x"}) {
    Require(program == "\"\"" && value.find('"') != std::string::npos,
            "a program splits back whole, or holds a quote that no command line can carry and starts nothing");
  }
}

void CheckLine(const std::vector<std::string>& values) {
  std::string line = QuoteCommandLineWord(values[0], WordPlace::kProgram);
  for (size_t i = 1; i < values.size(); ++i) line += (i % 2 == 1 ? " " : " \t ") + QuoteCommandLineWord(values[i]);
  std::vector<std::string> expected = values;
  if (QuoteCommandLineWord(values[0], WordPlace::kProgram) == "\"\"") expected[0].clear();
  Require(SplitCommandLine(line) == expected, "the words split back into themselves");
  const std::vector<platform::WordSpan> spans = platform::FindCommandLineWords(line);
  Require(spans.size() == expected.size(), "every word has its place");
  for (size_t i = 1; i < spans.size(); ++i) {
    Require(spans[i - 1].end < spans[i].begin && spans[i].end <= line.size(), "the places are in order");
    const std::string text = line.substr(spans[i].begin, spans[i].end - spans[i].begin);
    Require(SplitCommandLine("p " + text) == std::vector<std::string>{"p", expected[i]}, "a place holds its word");
  }
}

void CheckPassword(const std::string& password) {
  CZentrik_App app("/opt/qv3nd/qv3nd", "/opt/qv3nd");
  app.variables = {
      {"$conntest", "qv3nd (1)"}, {"$pass", password}, {"$smtp_server", "mail.example"}, {"$userid", "joe"}};
  app.commands = {CZentrik_App::TranslateCommand(kPop3, "-host $smtp_server")};
  app.ExpandCommands();
  const std::string& command = app.commands.front();
  Require(SplitCommandLine(command) == std::vector<std::string>{"qv3nd (1)", "-case", "POP3", "-user", "joe", "-pass",
                                                                password, "-host", "mail.example"},
          "the password arrives whole");
  const std::string display = DisplayCommand(command, password);
  const size_t start = command.find(" -pass ") + 7;
  const size_t end = command.find(" -host mail.example", start + QuoteCommandLineWord(password).size());
  Require(end != std::string::npos && display.find_first_not_of('*', start) == end, "no byte of the password shows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> values = SplitInput(InputText(data, size), '\n');
  for (const std::string& value : values) CheckValue(value);
  CheckLine(values);
  CheckPassword(values[0]);
  return 0;
}
