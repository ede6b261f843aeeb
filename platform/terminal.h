// The standard streams of a console program: whether one is a terminal, unbuffered writes,
// and a line read from the terminal without echo.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class StandardStream { kInput, kOutput, kError };

/// Whether `stream` is connected to a terminal.
bool IsTerminal(StandardStream stream);

/// The width of the terminal on `stream` in columns; 80 when it cannot be told.
int TerminalColumns(StandardStream stream);

/// Writes all of `bytes` to standard output or standard error at once, unbuffered. False
/// when the stream is closed or the write fails (the reader of a pipe has gone).
bool WriteStandard(StandardStream stream, std::string_view bytes);

/// Whether `stream` is a pipe whose reader has gone, so that the next write would fail;
/// told without writing.
bool ReaderHasGone(StandardStream stream);

/// Shows `prompt` on standard error and reads one line from standard input, a terminal,
/// with its echo off; the echo comes back afterwards, and the line end the user typed is
/// echoed as a new line. The line without its line end, or none when the input ended or
/// failed, or a signal interrupted the read.
std::optional<std::string> ReadHiddenLine(std::string_view prompt);

}  // namespace platform
