// The options of one probe run: the option words of the probe mode's command line and the
// fixed-size fields they fill, with the longest value each field holds whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/files.h"

struct ProbeOptions {
  char user[64] = {};
  char domain[128] = {};
  char pass[64] = {};
  char email[256] = {};
  char host[128] = {};
  int32_t port = 0;
  char url[512] = {};
  int32_t size = 0;
  char path[platform::kMaxPathLength] = {};
};

/// The nine options, each followed by its value on the command line.
enum class ProbeOption { kHost, kPort, kEmail, kUser, kPass, kDomain, kUrl, kSize, kPath };
inline constexpr size_t kProbeOptionCount = 9;

/// The longest text each text field holds whole: its size less the terminating zero.
inline constexpr size_t kUserLimit = sizeof(ProbeOptions::user) - 1;
inline constexpr size_t kDomainLimit = sizeof(ProbeOptions::domain) - 1;
inline constexpr size_t kPassLimit = sizeof(ProbeOptions::pass) - 1;
inline constexpr size_t kEmailLimit = sizeof(ProbeOptions::email) - 1;
inline constexpr size_t kHostLimit = sizeof(ProbeOptions::host) - 1;
inline constexpr size_t kUrlLimit = sizeof(ProbeOptions::url) - 1;
inline constexpr size_t kPathLimit = sizeof(ProbeOptions::path) - 1;

/// The option's word: "-host", "-port", "-email", "-user", "-pass", "-domain", "-url",
/// "-size" or "-path".
const char* OptionWord(ProbeOption option);

/// The option whose word is exactly `word` (case-sensitive), or none.
std::optional<ProbeOption> FindOption(std::string_view word);

/// Whether the field of `option` holds `value` whole (bytes counted); a number option takes
/// any text.
bool FitsField(ProbeOption option, std::string_view value);

/// Stores `value` in the field of `option`: a text copied (cut to the field, see
/// SetTextField), a number read with ParseNumber.
void SetOption(ProbeOptions& options, ProbeOption option, std::string_view value);

/// Copies `value` into a text field of `capacity` bytes; a longer value is cut at
/// capacity - 1 bytes so that the terminating zero always fits.
void SetTextField(char* field, size_t capacity, std::string_view value);

template <size_t N>
void SetTextField(char (&field)[N], std::string_view value) {
  SetTextField(field, N, value);
}

/// Reads a decimal integer as the option values are read: leading blanks skipped, an
/// optional sign, digits up to the first other character; no digits give 0, and a value
/// beyond the range of int32_t gives the nearest limit.
int32_t ParseNumber(std::string_view text);
