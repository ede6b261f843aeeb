/*
 * Re-encodes UTF-16 as UTF-8, joining each surrogate pair into one code point and writing every
 * code point as one to four bytes; log bytes first become UTF-16 through LogDisplayText.
 */
#include "batch/display_text.h"

namespace {

// U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendCodePoint(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string Utf8Of(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // The increment inside the expression consumes the low half, so the loop does not meet it
      // again as unpaired. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      AppendCodePoint(utf8, 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[++i]} - 0xDC00));
    } else {
      AppendCodePoint(utf8, IsHighSurrogate(c) || IsLowSurrogate(c) ? U'\uFFFD' : char32_t{c});
    }
  }
  return utf8;
}

std::string DisplayUtf8(std::string_view bytes) { return Utf8Of(LogDisplayText(bytes)); }
