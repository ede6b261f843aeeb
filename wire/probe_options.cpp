/*
 * Translates between option words, enum values and the fixed-size fields of ProbeOptions.
 * FindOption turns a word into a ProbeOption, by which SetOption picks the field and stores the
 * value through SetTextField or ParseNumber. A text that is too long is cut without a report, so a
 * caller that cares has to ask FitsField first.
 */
#include "wire/probe_options.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The order must match the enum: OptionWord indexes by the enum value, and FindOption casts the
// position back to it.
constexpr const char* kOptionWords[kProbeOptionCount] = {"-host",   "-port", "-email", "-user", "-pass",
                                                         "-domain", "-url",  "-size",  "-path"};

// The longest value of each option, in the order of ProbeOption.
constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();
constexpr size_t kOptionLimits[kProbeOptionCount] = {kHostLimit,   kNoLimit,  kEmailLimit, kUserLimit, kPassLimit,
                                                     kDomainLimit, kUrlLimit, kNoLimit,    kPathLimit};

}  // namespace

const char* OptionWord(ProbeOption option) { return kOptionWords[static_cast<size_t>(option)]; }

std::optional<ProbeOption> FindOption(std::string_view word) {
  for (size_t i = 0; i < kProbeOptionCount; ++i) {
    if (word == kOptionWords[i]) return static_cast<ProbeOption>(i);
  }
  return std::nullopt;
}

bool FitsField(ProbeOption option, std::string_view value) {
  // The limits leave out the terminating zero: a user name of 63 bytes fits, one of 64 does not.
  return value.size() <= kOptionLimits[static_cast<size_t>(option)];
}

void SetOption(ProbeOptions& o, ProbeOption option, std::string_view value) {
  switch (option) {
    case ProbeOption::kHost:
      return SetTextField(o.host, value);
    case ProbeOption::kPort:
      o.port = ParseNumber(value);
      return;
    case ProbeOption::kEmail:
      return SetTextField(o.email, value);
    case ProbeOption::kUser:
      return SetTextField(o.user, value);
    case ProbeOption::kPass:
      return SetTextField(o.pass, value);
    case ProbeOption::kDomain:
      return SetTextField(o.domain, value);
    case ProbeOption::kUrl:
      return SetTextField(o.url, value);
    case ProbeOption::kSize:
      o.size = ParseNumber(value);
      return;
    case ProbeOption::kPath:
      return SetTextField(o.path, value);
  }
}

void SetTextField(char* field, size_t capacity, std::string_view value) {
  // The capacity must be at least 1, as capacity - 1 would wrap at 0. For 64 bytes, a value of 63
  // is copied whole and one of 64 is cut to 63.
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
  // Tests the sign and steps past it in one go. A second sign is no digit, so "+-5" gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Values out of range stop at the limits of a signed 32-bit integer, as the decimal reader
  // of the C library does, rather than wrapping to an unrelated number.
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Capping at every step keeps the 64-bit product from overflowing, however many digits follow.
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
  }
  // The cap lies one above INT32_MAX so that "-2147483648" comes out exactly, while the positive
  // side is lowered to 2147483647.
  return static_cast<int32_t>(negative ? -magnitude : std::min(magnitude, int64_t{INT32_MAX}));
}
