// Texts written into a JSON document: quoted and escaped, and always valid UTF-8 whatever
// bytes the log's texts hold — UTF-8 where they are valid UTF-8, every other byte in its
// Windows-1252 reading, as the log window shows them.
#pragma once

#include <string>
#include <string_view>

/// `bytes` as a JSON string, quotes included.
std::string JsonString(std::string_view bytes);
