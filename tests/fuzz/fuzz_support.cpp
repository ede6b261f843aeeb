/*
 * Reports a broken invariant on stderr before aborting, and cuts text into parts that own their
 * bytes.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

void Require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant failed: %s\n", invariant);
  std::abort();
}

std::vector<std::string> SplitInput(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // The last part is added before this return, so "a\n" gives "a" and "".
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}
