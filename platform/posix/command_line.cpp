// A command line as a Windows child would see it: split into words by the Windows rules
// (and written so that they read back whole), its program found the way the program search
// finds it, without a shell.
#include "platform/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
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

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The folders to search: the executable's own, then those of PATH; empty entries (the
// working directory) are left out.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  const std::string self = ExecutablePath();
  const size_t slash = self.rfind(kPathSeparator);
  if (slash != std::string::npos) folders.push_back(self.substr(0, slash));
  const char* path = getenv("PATH");
  std::string list = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) folders.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return folders;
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
    return word.find('"') == std::string_view::npos ? "\"" + std::string(word) + "\"" : "\"\"";
  }
  if (place == WordPlace::kArgument && !word.empty() && word.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(word);
  }
  return QuotedArgument(word);
}

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find(kPathSeparator) != std::string::npos) return name;
  for (const std::string& folder : SearchFolders()) {
    const std::string candidate = folder + kPathSeparator + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace platform
