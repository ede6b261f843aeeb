#include "probe/exchange_text.h"

#include <cstring>

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(const char* line, const char* prefix) {
  for (; *prefix != '\0'; ++line, ++prefix) {
    if (Lower(*line) != Lower(*prefix)) return false;
  }
  return true;
}

// The next token of `*cursor` up to one of `ends`, skipping ends in front of it; the end that
// closes the token is overwritten by a zero byte. Null when only ends are left.
char* NextLine(char** cursor, const char* ends) {
  char* start = *cursor + std::strspn(*cursor, ends);
  if (*start == '\0') return nullptr;
  char* end = start + std::strcspn(start, ends);
  if (*end != '\0') *end++ = '\0';
  *cursor = end;
  return start;
}

// Splits the chunk into lines as MatchReplyLine says and stops at the first that `matches`.
template <typename Matches>
bool AnyLine(char* chunk, Matches matches) {
  char* cursor = chunk;
  for (const char* ends = "\r\n"; char* line = NextLine(&cursor, ends); ends = "\n") {
    if (matches(line)) return true;
  }
  return false;
}

}  // namespace

std::string MaskEcho(std::string_view sent) {
  // Whichever keyword comes first hides the rest: a password that holds "pass " must not
  // show the account and its own start after "1 LOGIN ".
  size_t first = std::string_view::npos;
  size_t cut = 0;
  for (const std::string_view keyword : {std::string_view("pass "), std::string_view("1 LOGIN ")}) {
    if (const size_t at = sent.find(keyword); at < first) {
      first = at;
      cut = at + keyword.size();
    }
  }
  if (first == std::string_view::npos) return std::string(sent);
  return std::string(sent.substr(0, cut)) + "****\r\n";
}

bool MatchReplyLine(char* chunk, const char* prefix) {
  return AnyLine(chunk, [prefix](const char* line) { return StartsWithIgnoringCase(line, prefix); });
}

bool MatchStatusLine(char* chunk, const char* status) {
  return AnyLine(chunk, [status](const char* line) {
    if (!StartsWithIgnoringCase(line, status)) return false;
    const char after = line[std::strlen(status)];
    return after == ' ' || after == '\r' || after == '\0';
  });
}
