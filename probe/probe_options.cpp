#include "probe/probe_options.h"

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
  // Values out of range wrap in 32 bits rather than overflow.
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}
