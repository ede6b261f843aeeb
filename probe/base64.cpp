/*
 * Turns bytes into Base64 text three at a time, in a string the encoder keeps and reuses.
 */
#include "probe/base64.h"

#include <cstdint>
#include <new>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kGroupsPerLine = 19;

char Sextet(uint32_t bits, int shift) { return kAlphabet[(bits >> shift) & 0x3F]; }

}  // namespace

const char* Base64Encoder::Encode(const void* bytes, size_t length) {
  const auto* in = static_cast<const unsigned char*>(bytes);
  const size_t groups = length / 3;
  text_.clear();
  try {
    // Room for the whole text is taken here, so the appends below need no more memory: 57 bytes
    // reserve 82 characters and use 78.
    text_.reserve((groups + 1) * 4 + groups / kGroupsPerLine * 2);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  for (size_t group = 0; group < groups; ++group, in += 3) {
    const uint32_t bits = uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2];
    text_ += Sextet(bits, 18);
    text_ += Sextet(bits, 12);
    text_ += Sextet(bits, 6);
    text_ += Sextet(bits, 0);
    if ((group + 1) % kGroupsPerLine == 0) text_ += "\r\n";
  }
  const size_t rest = length % 3;
  if (rest != 0) {
    // A single byte left over must not read in[1], which lies past the input; "M" gives "TQ==".
    const uint32_t bits = uint32_t{in[0]} << 16 | (rest == 2 ? uint32_t{in[1]} << 8 : 0);
    text_ += Sextet(bits, 18);
    text_ += Sextet(bits, 12);
    text_ += rest == 2 ? Sextet(bits, 6) : '=';
    text_ += '=';
  }
  return text_.c_str();
}
