#include "script/script_line.h"

#include <algorithm>

namespace {

constexpr std::string_view kBlanks = " \t\v\f\r";

bool IsRunWord(std::string_view word) {
  constexpr std::string_view kRun = "run";
  return std::ranges::equal(word, kRun, [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

}  // namespace

ScriptLine ParseScriptLine(std::string_view line) {
  ScriptLine parsed;
  // Indenting keeps the line's meaning: the argument text starts after the word wherever
  // the word starts.
  const size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return parsed;
  line.remove_prefix(start);
  parsed.word = line.substr(0, line.find_first_of(kBlanks));
  const size_t argumentStart = parsed.word.size() + 1;
  if (argumentStart < line.size()) parsed.argument = line.substr(argumentStart);

  if (parsed.word.front() == '$') {
    // "$" alone names no variable: as one it would strip the first "$" of every command.
    if (parsed.word.size() > 1) parsed.kind = ScriptLine::Kind::kVariable;
  } else if (IsRunWord(parsed.word)) {
    parsed.kind = ScriptLine::Kind::kRun;
  } else if (const int index = FindCase(parsed.word.c_str()); index >= 0) {
    parsed.kind = ScriptLine::Kind::kProbe;
    parsed.probe = kCaseTable[index].kind;
  }
  return parsed;
}
