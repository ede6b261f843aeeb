// SHA-256 of a text, as the digest that an agreement to a fetched script is kept by: any
// change of the script gives another digest.
#pragma once

#include <string>
#include <string_view>

/// The SHA-256 digest of `bytes` (FIPS 180-4) as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
