// Fuzz target: a test script made of the input, read line by line by the line parser and by
// the loader from a file, its commands translated and its variables expanded.
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "script/script_line.h"
#include "script/zentrik_app.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::string_view kBlanks = " \t\v\f\r";

// The lines as the loader reads them: at each LF, a CR before it dropped, no line after a
// final LF.
std::vector<std::string> ScriptLines(std::string_view text) {
  std::vector<std::string> lines = SplitInput(text, '\n');
  // SplitInput gives at least one part, so back() is valid even for empty text, which ends up with
  // no lines. Only one empty part goes: "a\n\n" keeps "a" and "".
  if (lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

ScriptLine CheckedLine(std::string_view line) {
  const ScriptLine parsed = ParseScriptLine(line);
  const size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) {
    Require(parsed.kind == ScriptLine::Kind::kIgnored && parsed.word.empty(), "a blank line is ignored");
    return parsed;
  }
  Require(!parsed.word.empty() && line.substr(start).starts_with(parsed.word), "the first word is the line's");
  Require(parsed.word.find_first_of(kBlanks) == std::string::npos, "the first word holds no blank");
  // For " $a  b" the word starts at 1 and is 2 long, so the argument starts at 4 and is " b": only
  // one separating character is skipped. A word that ends the line puts this past the end, where
  // substr would throw, hence the size test below.
  const size_t argumentStart = start + parsed.word.size() + 1;
  Require(parsed.argument == (argumentStart < line.size() ? line.substr(argumentStart) : std::string_view()),
          "the argument is the line after the word and one more character");
  Require((parsed.kind == ScriptLine::Kind::kVariable) == (parsed.word.front() == '$' && parsed.word.size() > 1),
          "a variable has a name after its $");
  return parsed;
}

// A file of the process's own for the loader, removed when the process ends.
struct ScriptFile {
  std::string path =
      (std::filesystem::temp_directory_path() / ("qv3-fuzz-" + std::to_string(std::random_device{}()) + ".conf"))
          .string();
  ~ScriptFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

void CheckLoader(std::string_view text, const std::map<std::string, std::string>& variables) {
  // One path serves all inputs of the process, and the random number in it keeps parallel fuzzing
  // processes from sharing a file.
  static const ScriptFile file;
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // LoadScript opens the file; a named stream could still hold them in its buffer.
  std::ofstream(file.path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  CZentrik_App app("/opt/qv3nd/qv3nd", "/opt/qv3nd");
  Require(app.LoadScript(file.path, false), "a script file loads");
  // The file holds the script's command lines as well, so this checks that a load with false as
  // its second argument leaves them out.
  Require(app.commands.empty(), "variables alone load no command");
  // The address is taken from the app itself, so it is compared with its own value unless the
  // script sets $rpt-email and the loop below overwrites the entry.
  std::map<std::string, std::string> expected = {{"$conntest", "qv3nd"}, {"$rpt-email", app.variables["$rpt-email"]}};
  for (const auto& [name, value] : variables) expected[name] = value;
  Require(app.variables == expected, "the loader's variables are the lines' own");
}

void CheckExpansion(const std::vector<std::string>& commands, const std::map<std::string, std::string>& variables) {
  CZentrik_App app("/opt/qv3nd/qv3nd", "/opt/qv3nd");
  app.variables = variables;
  app.commands.assign(commands.begin(), commands.end());
  Require(app.ExpandCommands() == !commands.empty(), "expansion needs commands");
  // A value in quotes takes at most twice its size and the two quotes.
  size_t valuesSize = 0;
  // Doubling allows for an escape before every byte: a value of 3 bytes counts 8, an empty one 2.
  for (const auto& entry : variables) valuesSize += 2 * entry.second.size() + 2;
  auto expanded = app.commands.begin();
  for (const std::string& command : commands) {
    Require(expanded->size() <= command.size() + valuesSize, "each name is replaced once at most");
    bool named = false;
    // The search is by substring, so "$a" also counts as named in "$abc"; only a command
    // containing no name at all must stay unchanged.
    for (const auto& entry : variables) named = named || command.find(entry.first) != std::string::npos;
    Require(named || *expanded == command, "a command without names stays as it is");
    ++expanded;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = InputText(data, size);
  std::map<std::string, std::string> variables;
  std::vector<std::string> commands;
  for (const std::string& line : ScriptLines(text)) {
    ScriptLine parsed = CheckedLine(line);
    // A later line with the same name overwrites the earlier one, and CheckLoader holds the loader
    // to the same rule.
    if (parsed.kind == ScriptLine::Kind::kVariable) variables[parsed.word] = parsed.argument;
    if (parsed.kind == ScriptLine::Kind::kRun) commands.push_back(parsed.argument);
    if (parsed.kind == ScriptLine::Kind::kProbe) {
      const std::string command = CZentrik_App::TranslateCommand(parsed.probe, parsed.argument);
      Require(command.ends_with(" " + parsed.argument), "a translated command ends with its argument");
      commands.push_back(command);
    }
  }
  CheckLoader(text, variables);
  CheckExpansion(commands, variables);
  return 0;
}
