// The options of one probe run: fixed-size text fields as the command line fills them.
#pragma once

#include <cstdint>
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
