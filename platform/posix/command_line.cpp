// A command line as a Windows child would see it: split into words by the Windows rules,
// its program found the way the program search finds it, without a shell.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program word: up to the closing quote when it starts with one, else up to a blank.
size_t ReadProgramWord(std::string_view line, size_t at, std::string& word) {
  if (at < line.size() && line[at] == '"') {
    const size_t end = line.find('"', at + 1);
    word = line.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
    return end == std::string_view::npos ? line.size() : end + 1;
  }
  while (at < line.size() && !IsBlank(line[at])) word += line[at++];
  return at;
}

// The argument words after the program. `quotes` counts the quotes of the current run as
// the Windows splitting does: an opening quote makes it 1, the closing one 2; a third quote
// in a row is a literal quote and ends the quoting.
void ReadArgumentWords(std::string_view line, size_t at, std::vector<std::string>& words) {
  std::string word;
  bool inWord = false;
  int quotes = 0;
  size_t backslashes = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (IsBlank(c) && quotes == 0) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      backslashes = 0;
      ++at;
      continue;
    }
    inWord = true;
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
  if (inWord) words.push_back(word);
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
  size_t at = 0;
  while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
  std::vector<std::string> words(1);
  at = ReadProgramWord(commandLine, at, words[0]);
  while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
  ReadArgumentWords(commandLine, at, words);
  return words;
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
