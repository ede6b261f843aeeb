/*
 * Builds a JSON string from the UTF-8 display text, escaping quotes, backslashes and control
 * bytes.
 */
#include "batch/json_text.h"

#include <cstdint>

#include "batch/display_text.h"

std::string JsonString(std::string_view bytes) {
  std::string text = "\"";
  for (const char c : DisplayUtf8(bytes)) {
    // Unsigned, because a signed char would put UTF-8 bytes from 0x80 up below 0x20 and escape
    // them.
    const auto byte = static_cast<uint8_t>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      text += "\\u00";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    } else {
      text += c;
    }
  }
  return text + "\"";
}
