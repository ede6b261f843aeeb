// Fuzz target: the matching of a received chunk against the expected reply (any reply line
// and the POP3 status line), on a zero-terminated copy of exactly the chunk's size, and the
// masking of the echo of a sent command. The first input byte gives the length of the
// expected prefix that follows it; the rest is the chunk.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "probe/exchange_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool SameIgnoringCase(char a, char b) {
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return lower(a) == lower(b);
}

bool StartsWithIgnoringCase(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), line.begin(), SameIgnoringCase);
}

// The lines of a chunk as the matching reads them: up to the first zero byte, the first
// ending at a CR or LF, every further one at an LF, empty ones left out.
std::vector<std::string_view> ChunkLines(std::string_view chunk) {
  chunk = chunk.substr(0, chunk.find('\0'));
  std::vector<std::string_view> lines;
  std::string_view ends = "\r\n";
  for (size_t at = chunk.find_first_not_of(ends); at != std::string_view::npos;
       at = chunk.find_first_not_of(ends, at)) {
    const size_t end = std::min(chunk.find_first_of(ends, at), chunk.size());
    lines.push_back(chunk.substr(at, end - at));
    if (end == chunk.size()) break;
    at = end + 1;  // the line end is consumed with its line
    ends = "\n";
  }
  return lines;
}

// A copy in a buffer of exactly the chunk and its terminating zero, so that a read past the
// zero is caught.
std::vector<char> TerminatedCopy(std::string_view chunk) {
  std::vector<char> copy(chunk.begin(), chunk.end());
  copy.push_back('\0');
  return copy;
}

void CheckMatching(std::string_view prefix, std::string_view chunk) {
  const std::vector<std::string_view> lines = ChunkLines(chunk);
  const bool anyLine =
      std::ranges::any_of(lines, [&](std::string_view line) { return StartsWithIgnoringCase(line, prefix); });
  const bool statusLine = std::ranges::any_of(lines, [&](std::string_view line) {
    if (!StartsWithIgnoringCase(line, prefix)) return false;
    return line.size() == prefix.size() || line[prefix.size()] == ' ' || line[prefix.size()] == '\r';
  });
  const std::string expected(prefix);

  std::vector<char> copy = TerminatedCopy(chunk);
  Require(MatchReplyLine(copy.data(), expected.c_str()) == anyLine, "a reply line matches as its text says");
  copy = TerminatedCopy(chunk);
  Require(MatchStatusLine(copy.data(), expected.c_str()) == statusLine, "a status line matches as its text says");
}

void CheckMasking(std::string_view text) {
  const std::string echo = MaskEcho(text);
  const bool hasKeyword =
      text.find("pass ") != std::string_view::npos || text.find("1 LOGIN ") != std::string_view::npos;
  Require(hasKeyword ? echo.ends_with("****\r\n") : echo == text, "the echo is masked exactly when a keyword is sent");
  if (hasKeyword) {
    const std::string_view shown = std::string_view(echo).substr(0, echo.size() - 6);
    Require(text.starts_with(shown), "the masked echo shows a prefix of the text");
    for (const std::string_view keyword : {"pass ", "1 LOGIN "}) {
      const size_t at = shown.find(keyword);
      Require(at == std::string_view::npos || at + keyword.size() == shown.size(),
              "nothing is shown after the first keyword");
    }
  }

  Require(MaskEcho("pass " + std::string(text) + "\r\n") == "pass ****\r\n", "no byte of a password is echoed");
  Require(MaskEcho("1 LOGIN " + std::string(text) + " x\r\n") == "1 LOGIN ****\r\n", "no byte of a login is echoed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = InputText(data, size);
  if (input.empty()) return 0;
  const size_t prefixLength = std::min<size_t>(static_cast<uint8_t>(input[0]) % 16, input.size() - 1);
  std::string_view prefix = input.substr(1, prefixLength);
  prefix = prefix.substr(0, prefix.find('\0'));  // the expected reply is a C text
  const std::string_view chunk = input.substr(1 + prefixLength);
  CheckMatching(prefix, chunk);
  CheckMasking(chunk);
  return 0;
}
