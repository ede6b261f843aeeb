#include "probe/probe_options.h"

#include <algorithm>
#include <cstring>

void SetTextField(char* field, size_t capacity, std::string_view value) {
  const size_t length = value.size() < capacity ? value.size() : capacity - 1;
  std::memcpy(field, value.data(), length);
  field[length] = '\0';
}

int32_t ParseNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\v' ||
                             text[i] == '\f' || text[i] == '\r')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Values out of range stop at the limits of a signed 32-bit integer, as the decimal reader
  // of the C library does, rather than wrapping to an unrelated number.
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
  }
  return static_cast<int32_t>(negative ? -magnitude : std::min(magnitude, int64_t{INT32_MAX}));
}
