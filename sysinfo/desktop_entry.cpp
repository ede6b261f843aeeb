#include "sysinfo/desktop_entry.h"

namespace {

constexpr std::string_view kGroup = "[Desktop Entry]";

// A value with the escapes of the desktop entry format resolved; any other backslash stays
// for the quoting of an Exec value.
std::string Unescaped(std::string_view value) {
  constexpr std::string_view kEscapes = "sntr\\";
  constexpr std::string_view kMeanings = " \n\t\r\\";
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    const size_t escape =
        value[i] == '\\' && i + 1 < value.size() ? kEscapes.find(value[i + 1]) : std::string_view::npos;
    if (escape == std::string_view::npos) {
      text += value[i];
    } else {
      text += kMeanings[escape];
      ++i;
    }
  }
  return text;
}

// The next word of an Exec value from `at`: a run of non-blanks, or a quoted text whose
// backslashes escape the next character; blanks before it skipped. Empty at the end.
std::string NextWord(std::string_view exec, size_t& at) {
  while (at < exec.size() && exec[at] == ' ') ++at;
  std::string word;
  if (at < exec.size() && exec[at] == '"') {
    for (++at; at < exec.size() && exec[at] != '"'; ++at) {
      if (exec[at] == '\\' && at + 1 < exec.size()) ++at;
      word += exec[at];
    }
    ++at;  // the closing quote
    return word;
  }
  while (at < exec.size() && exec[at] != ' ') word += exec[at++];
  return word;
}

}  // namespace

std::optional<std::string> DesktopEntryValue(std::string_view entry, std::string_view key) {
  bool inGroup = false;
  while (!entry.empty()) {
    const size_t end = entry.find('\n');
    std::string_view line = entry.substr(0, end);
    entry = end == std::string_view::npos ? std::string_view() : entry.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with('[')) {
      inGroup = line == kGroup;
      continue;
    }
    if (!inGroup || !line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    while (line.starts_with(' ')) line.remove_prefix(1);
    if (!line.starts_with('=')) continue;
    line.remove_prefix(1);
    while (line.starts_with(' ')) line.remove_prefix(1);
    return Unescaped(line);
  }
  return std::nullopt;
}

std::optional<std::string> ExecProgram(std::string_view exec) {
  size_t at = 0;
  std::string word = NextWord(exec, at);
  if (word == "env") {
    do {
      word = NextWord(exec, at);
    } while (word.find('=') != std::string::npos);
  }
  if (word.empty()) return std::nullopt;
  return word;
}
