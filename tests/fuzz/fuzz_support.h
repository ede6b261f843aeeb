// What the fuzz targets share: the checks of their invariants and the cutting of an input
// into the parts a target builds its arguments from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The libFuzzer entry point that every target defines; the replay driver calls it too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

/// Ends the process with a message naming the invariant when `holds` is false, so that the
/// fuzzer records the input as a crash and a replay fails.
void Require(bool holds, const char* invariant);

/// The input as text, zero bytes included.
inline std::string_view InputText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// The parts of `text` between the `separator` bytes, empty parts included; at least one.
std::vector<std::string> SplitInput(std::string_view text, char separator);
