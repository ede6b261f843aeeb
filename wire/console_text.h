// Text as a text-mode stream writes it: every LF reaches the stream or file as CR LF.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

/// Writes `text` to a console stream with every LF as CR LF, flushed at once.
void WriteConsoleText(std::FILE* stream, std::string_view text);

/// `text` as a text-mode file holds it: CR LF pairs and lone LFs both end up as CR LF.
std::string WithCrLfLineEnds(std::string_view text);
