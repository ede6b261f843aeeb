// Text written to the console streams as a text-mode stream writes it: every LF reaches
// the stream as CR LF, and each piece is flushed at once.
#pragma once

#include <cstdio>
#include <string_view>

void WriteConsoleText(std::FILE* stream, std::string_view text);
