/*
 * Builds the translated text in memory and writes it in one piece; a CR LF given becomes CR CR LF.
 */
#include "probe/console_text.h"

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
