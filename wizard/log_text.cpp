#include "wizard/log_text.h"

#include <algorithm>
#include <cstdint>

#include "wire/result_codes.h"

namespace {

// The result label as the window shows it: 回傳錯誤 and ": ".
constexpr std::u16string_view kLabelText = u"\u56DE\u50B3\u932F\u8AA4: ";
constexpr std::string_view kLabel = kResultLabel;

// Windows-1252 for 0x80 to 0x9F; its five unassigned bytes read as the C1 controls, as the
// system's own conversion reads them. From 0xA0 on it is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t EightBitChar(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80];
  return byte;
}

// Appends `codePoint` as one UTF-16 unit, or as a surrogate pair above U+FFFF.
void AppendCodePoint(std::u16string& text, char32_t codePoint) {
  if (codePoint < 0x10000) {
    text.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  text.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
  text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

// What a UTF-8 sequence at the start of `bytes` amounts to.
struct Utf8Sequence {
  enum Kind { kValid, kIncomplete, kInvalid } kind;
  size_t length = 0;
  char32_t codePoint = 0;
};

// Decodes one sequence of two to four bytes, rejecting overlong forms, surrogates and code
// points above U+10FFFF by the ranges the second byte may take.
Utf8Sequence ReadUtf8(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  size_t length;
  uint8_t low = 0x80, high = 0xBF;
  char32_t value;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Utf8Sequence::kInvalid};
  }
  for (size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return {Utf8Sequence::kIncomplete};
    const auto next = static_cast<uint8_t>(bytes[i]);
    if (next < low || next > high) return {Utf8Sequence::kInvalid};
    low = 0x80;
    high = 0xBF;
    value = (value << 6) | (next & 0x3F);
  }
  return {Utf8Sequence::kValid, length, value};
}

// Reads `bytes` into `text`. Unless `atEnd`, stops before a tail that the next bytes may
// complete and returns where it stopped; at the end everything is read.
size_t ReadInto(std::u16string& text, std::string_view bytes, bool atEnd) {
  size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    const auto byte = static_cast<uint8_t>(rest[0]);
    if (byte == '\r') {
      const size_t crs = std::min(rest.find_first_not_of('\r'), rest.size());
      if (crs == rest.size() && !atEnd) {
        // Up to two CRs may still be followed by the LF that makes them one line end.
        const size_t kept = std::min<size_t>(crs, 2);
        text.append(crs - kept, u'\n');
        return i + crs - kept;
      }
      const bool lineEnd = crs < rest.size() && rest[crs] == '\n';
      // The last one or two CRs before an LF belong to it; any other CR breaks a line by itself.
      const size_t breaks = lineEnd ? std::max<size_t>(crs, 2) - 1 : crs;
      text.append(breaks, u'\n');
      i += crs + (lineEnd ? 1 : 0);
    } else if (byte < 0x80) {
      // A run of plain ASCII up to the next CR or 8-bit byte goes in at once.
      size_t run = 1;
      while (run < rest.size() && rest[run] != '\r' && static_cast<uint8_t>(rest[run]) < 0x80) ++run;
      text.append(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(run));
      i += run;
    } else if (rest.starts_with(kLabel)) {
      text.append(kLabelText);
      i += kLabel.size();
    } else if (!atEnd && kLabel.starts_with(rest)) {
      return i;
    } else {
      const Utf8Sequence sequence = ReadUtf8(rest);
      if (sequence.kind == Utf8Sequence::kIncomplete && !atEnd) return i;
      if (sequence.kind == Utf8Sequence::kValid) {
        AppendCodePoint(text, sequence.codePoint);
        i += sequence.length;
      } else {
        text.push_back(EightBitChar(byte));
        ++i;
      }
    }
  }
  return i;
}

}  // namespace

std::u16string LogTextReader::Read(std::string_view bytes) {
  std::u16string text;
  if (heldBack_.empty()) {
    const size_t read = ReadInto(text, bytes, false);
    heldBack_.assign(bytes.substr(read));
  } else {
    heldBack_.append(bytes);
    const size_t read = ReadInto(text, heldBack_, false);
    heldBack_.erase(0, read);
  }
  return text;
}

std::u16string LogTextReader::Finish() {
  std::u16string text;
  ReadInto(text, heldBack_, true);
  heldBack_.clear();
  return text;
}

std::u16string LogDisplayText(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  ReadInto(text, bytes, true);
  return text;
}
