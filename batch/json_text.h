// Texts written into a JSON document: quoted and escaped, and always valid UTF-8 whatever
// bytes the log's texts hold, read as the log window shows them (display_text.h).
#pragma once

#include <string>
#include <string_view>

/// `bytes` as a JSON string, quotes included.
std::string JsonString(std::string_view bytes);
