// Base64Encoder: the standard Base64 form of the account name and password for AUTH LOGIN,
// with a CR LF after every 76 characters as mail bodies wrap it.
#pragma once

#include <cstddef>
#include <string>

class Base64Encoder {
 public:
  /// Encodes `length` bytes with the standard alphabet and "=" padding. A CR LF follows every
  /// nineteenth full group of three bytes (76 characters), the last one included; a final
  /// partial group never does. The zero-terminated text stays owned by the encoder until the
  /// next Encode; none when its memory cannot be had.
  const char* Encode(const void* bytes, size_t length);

 private:
  std::string text_;
};
