// qv3nd.com: the console face of qv3nd.exe. qv3nd.exe is a window program, so that a double
// click opens the wizard without a console window; cmd and PowerShell, however, neither
// wait for a window program nor take its exit status. Typed as "qv3nd" in a console, this
// small console program is found first (.COM comes before .EXE in PATHEXT): it starts
// qv3nd.exe beside it with the same command line and the same standard streams, waits for it
// and ends with its status. A stream that is the console itself is left for qv3nd.exe to
// take from the console it then joins (platform/win32/terminal.cpp), so that it gets
// console handles of its own.
#include <windows.h>

#include <string>

namespace {

// Ctrl-C and Ctrl-Break reach qv3nd.exe too, which stops what it runs and ends; this
// program waits for that end.
BOOL WINAPI WaitForTheProgram(DWORD) { return TRUE; }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

HANDLE Passed(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  return handle == INVALID_HANDLE_VALUE || IsConsole(handle) ? nullptr : handle;
}

// This program's own path with .exe in place of its .com.
std::wstring ProgramBeside() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t dot = path.find_last_of(L'.');
  return path.substr(0, dot) + L".exe";
}

}  // namespace

int main() {
  SetConsoleCtrlHandler(WaitForTheProgram, TRUE);
  const std::wstring program = ProgramBeside();
  std::wstring line = GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Passed(STD_INPUT_HANDLE);
  startup.hStdOutput = Passed(STD_OUTPUT_HANDLE);
  startup.hStdError = Passed(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
    const std::wstring message = L"qv3nd: " + program + L" cannot be started\r\n";
    DWORD written = 0;
    WriteConsoleW(GetStdHandle(STD_ERROR_HANDLE), message.data(), static_cast<DWORD>(message.size()), &written,
                  nullptr);
    return 9009;
  }
  CloseHandle(child.hThread);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  return static_cast<int>(status);
}
