/*
 * Expands line ends by two different rules. WriteConsoleText puts a CR before each LF even if one
 * is there already, while WithCrLfLineEnds leaves an existing pair as one pair.
 */
#include "wire/console_text.h"

#include <string>

void WriteConsoleText(std::FILE* stream, std::string_view text) {
  std::string translated;
  translated.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (c == '\n') translated += '\r';
    translated += c;
  }
  std::fwrite(translated.data(), 1, translated.size(), stream);
  std::fflush(stream);
}

std::string WithCrLfLineEnds(std::string_view text) {
  std::string translated;
  translated.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // The CR skipped here is written again in the next round, together with its LF; a lone CR is
    // kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') translated += '\r';
    translated += text[i];
  }
  return translated;
}
