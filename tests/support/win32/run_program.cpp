// Runs the program under test on Windows: a child whose standard output and error share one
// pipe, started without a shell.
#include "tests/support/run_program.h"

#include <windows.h>

#include <cstdlib>

#include "platform/command_line.h"

// The built program's path is the Linux one, which names it only while the working folder is
// on drive Z:, wine's view of the Linux root; the tests change to folders on C:.
const char* Qv3ndPath() {
  const char* underTest = std::getenv("QV3ND_UNDER_TEST");
  if (underTest != nullptr && *underTest != '\0') return underTest;
  static const std::string built = [] {
    std::string path = "Z:";
    path += QV3ND_PATH;
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }();
  return built.c_str();
}

ProgramRun RunQv3nd(const std::vector<std::string>& words) {
  ProgramRun run;
  std::string line = platform::QuoteCommandLineWord(Qv3ndPath(), platform::WordPlace::kProgram);
  for (const std::string& word : words) {
    line += ' ';
    line += platform::QuoteCommandLineWord(word);
  }
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inheritable, 0)) return run;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  HANDLE input =
      CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = write;
  startup.hStdError = write;
  PROCESS_INFORMATION child{};
  const bool started = CreateProcessA(Qv3ndPath(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &child);
  CloseHandle(write);
  CloseHandle(input);
  if (started) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    if (GetExitCodeProcess(child.hProcess, &status)) run.exitStatus = static_cast<int>(status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
  }
  CloseHandle(read);
  return run;
}
