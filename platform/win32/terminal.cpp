// The standard streams on Windows: the console API for the terminal, WriteFile for the
// bytes.
//
// qv3nd.exe is a window program (no console window on a double click). The streams it was
// given (pipes of a parent, files, qv3nd.com's redirections) stay as they are; one it was
// not given is taken from the console of the program that started it, when that has one
// (cmd, PowerShell, qv3nd.com), so that the probe and batch modes typed in a console print
// there and a hidden password prompt reads from it.
//
// The C runtime's streams are switched to binary mode when the program starts: in text mode
// each LF would gain a CR, and the probe's CR CR LF would reach its reader as CR CR CR LF
// instead of the same bytes on every system.
#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

namespace platform {
namespace {

bool Given(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// The stream `id` from the parent's console, for the system's side and the C runtime's.
void TakeFromConsole(DWORD id, const char* device, FILE* stream, const char* mode) {
  const DWORD access = id == STD_INPUT_HANDLE ? GENERIC_READ | GENERIC_WRITE : GENERIC_WRITE;
  const HANDLE handle =
      CreateFileA(device, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (!Given(handle)) return;
  SetStdHandle(id, handle);
  freopen(device, mode, stream);
}

void JoinParentConsole() {
  const bool input = Given(GetStdHandle(STD_INPUT_HANDLE));
  const bool output = Given(GetStdHandle(STD_OUTPUT_HANDLE));
  const bool error = Given(GetStdHandle(STD_ERROR_HANDLE));
  if ((input && output && error) || GetConsoleWindow() != nullptr) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!input) TakeFromConsole(STD_INPUT_HANDLE, "CONIN$", stdin, "r");
  if (!output) TakeFromConsole(STD_OUTPUT_HANDLE, "CONOUT$", stdout, "w");
  if (!error) TakeFromConsole(STD_ERROR_HANDLE, "CONOUT$", stderr, "w");
}

const struct StandardStreams {
  StandardStreams() {
    JoinParentConsole();
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
} standardStreams;

HANDLE HandleOf(StandardStream stream) {
  switch (stream) {
    case StandardStream::kInput:
      return GetStdHandle(STD_INPUT_HANDLE);
    case StandardStream::kOutput:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    case StandardStream::kError:
      break;
  }
  return GetStdHandle(STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
         GetConsoleMode(handle, &mode);
}

}  // namespace

bool IsTerminal(StandardStream stream) { return IsConsole(HandleOf(stream)); }

int TerminalColumns(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(HandleOf(stream), &info)) return 80;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  return columns > 0 ? columns : 80;
}

bool WriteStandard(StandardStream stream, std::string_view bytes) {
  const HANDLE handle = HandleOf(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = bytes.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(bytes.size());
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A write of nothing to a pipe whose reader has closed fails (ERROR_NO_DATA).
bool ReaderHasGone(StandardStream stream) {
  const HANDLE handle = HandleOf(stream);
  if (GetFileType(handle) != FILE_TYPE_PIPE) return false;
  DWORD written = 0;
  return !WriteFile(handle, "", 0, &written, nullptr);
}

std::optional<std::string> ReadHiddenLine(std::string_view prompt) {
  const HANDLE input = HandleOf(StandardStream::kInput);
  DWORD shown = 0;
  if (!IsConsole(input) || !GetConsoleMode(input, &shown)) return std::nullopt;
  // The echo goes off before the prompt shows, so that nothing typed after it is echoed.
  const DWORD hidden = (shown & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT;
  if (!SetConsoleMode(input, hidden)) return std::nullopt;
  WriteStandard(StandardStream::kError, prompt);
  std::string line;
  bool complete = false;
  char c = 0;
  DWORD got = 0;
  // One byte at a time, so nothing typed after the line end is taken from the input; Ctrl-C
  // makes the read fail.
  while (ReadFile(input, &c, 1, &got, nullptr) && got == 1) {
    if (c == '\n') {
      complete = true;
      break;
    }
    line += c;
  }
  SetConsoleMode(input, shown);
  // The line end typed was not echoed either.
  WriteStandard(StandardStream::kError, "\r\n");
  if (!complete) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace platform
