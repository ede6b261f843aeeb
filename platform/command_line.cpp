// A command line as a Windows child would see it: split into words by the Windows rules,
// and written so that they read back whole. The same on every platform.
#include "platform/command_line.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/process.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program word: up to the closing quote when it starts with one, else up to a blank.
// Returns where it ends.
size_t ReadProgramWord(std::string_view line, size_t at, std::string& word) {
  if (at < line.size() && line[at] == '"') {
    const size_t end = line.find('"', at + 1);
    word = line.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
    return end == std::string_view::npos ? line.size() : end + 1;
  }
  while (at < line.size() && !IsBlank(line[at])) word += line[at++];
  return at;
}

// One argument word from `at`, which is not a blank; returns where it ends. `quotes` counts
// the quotes of the current run as the Windows splitting does: an opening quote makes it 1,
// the closing one 2; a third quote in a row is a literal quote and ends the quoting.
size_t ReadArgumentWord(std::string_view line, size_t at, std::string& word) {
  int quotes = 0;
  size_t backslashes = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (IsBlank(c) && quotes == 0) break;
    if (c == '\\') {
      word += c;
      ++backslashes;
      ++at;
      continue;
    }
    if (c != '"') {
      word += c;
      backslashes = 0;
      ++at;
      continue;
    }
    // A quote: the backslashes before it are halved; an odd one out escapes the quote.
    word.resize(word.size() - backslashes / 2);
    if (backslashes % 2 == 1) {
      word.back() = '"';
    } else {
      ++quotes;
    }
    backslashes = 0;
    for (++at; at < line.size() && line[at] == '"'; ++at) {
      if (++quotes == 3) {
        word += '"';
        quotes = 0;
      }
    }
    if (quotes == 2) quotes = 0;
  }
  return at;
}

size_t SkipBlanks(std::string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

// Reads the words of `line` in order, handing each with its place to `take`.
template <typename Take>
void ReadWords(std::string_view line, Take take) {
  size_t at = SkipBlanks(line, 0);
  std::string word;
  size_t end = ReadProgramWord(line, at, word);
  take(WordSpan{at, end}, std::move(word));
  for (at = SkipBlanks(line, end); at < line.size(); at = SkipBlanks(line, end)) {
    word.clear();
    end = ReadArgumentWord(line, at, word);
    take(WordSpan{at, end}, std::move(word));
  }
}

// `word` in quotes, as an argument: backslashes before a quote (or before the closing
// quote) doubled, each quote escaped.
std::string QuotedArgument(std::string_view word) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  ReadWords(commandLine, [&words](WordSpan, std::string word) { words.push_back(std::move(word)); });
  return words;
}

std::vector<WordSpan> FindCommandLineWords(std::string_view commandLine) {
  std::vector<WordSpan> spans;
  ReadWords(commandLine, [&spans](WordSpan span, const std::string&) { spans.push_back(span); });
  return spans;
}

std::string QuoteCommandLineWord(std::string_view word, WordPlace place) {
  constexpr std::string_view kBlanks = " \t";
  if (place == WordPlace::kProgram) {
    if (!word.empty() && word.find_first_of(kBlanks) == std::string_view::npos && word.front() != '"') {
      return std::string(word);
    }
    if (word.find('"') != std::string_view::npos) return "\"\"";
    std::string quoted(1, '"');
    quoted.append(word);
    return quoted += '"';
  }
  if (place == WordPlace::kArgument && !word.empty() && word.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(word);
  }
  return QuotedArgument(word);
}

}  // namespace platform
