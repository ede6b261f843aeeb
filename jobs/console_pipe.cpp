// ConsolePipe's steps, each reported by its Windows API name and step number on failure.
//
// The parent's ends are never inherited on this platform, so the Windows steps that make
// non-inheritable copies of them are not needed; the caller's own standard input is left
// alone.
#include "jobs/console_pipe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/error_codes.h"

ConsolePipe::ConsolePipe() : process(std::make_shared<platform::ChildProcess>()) {}

ConsolePipe::~ConsolePipe() { process->ReleaseGroup(); }

int ConsolePipe::Create(const char* line) {
  if (line == nullptr) return 1;
  const size_t length = std::strlen(line);
  std::snprintf(commandLine, sizeof commandLine, "%s", line);
  if (error == 0 && !platform::CreatePipe(stdOutRead_, stdOutWrite_)) ReportError("CreatePipe", 54);
  if (error == 0 && !platform::DuplicatePipeEnd(stdOutWrite_, stdErrWrite_)) ReportError("DuplicateHandle", 63);
  if (error == 0 && !platform::CreatePipe(childStdInRead_, stdInWrite_)) ReportError("CreatePipe", 70);
  if (error == 0) {
    // A command line cut to fit would run a different command: refuse it instead.
    if (length >= sizeof commandLine) platform::SetLastError(platform::kErrorFilenameTooLong);
    if (length >= sizeof commandLine || !process->Start(commandLine, childStdInRead_, stdOutWrite_, stdErrWrite_)) {
      ReportError("CreateProcess", 193);
    }
  }
  // The parent keeps no copy of the child's ends, so the output ends when the child's do.
  if (error == 0 && !childStdInRead_.Close()) ReportError("CloseHandle", 116);
  if (error == 0 && !stdOutWrite_.Close()) ReportError("CloseHandle", 117);
  if (error == 0 && !stdErrWrite_.Close()) ReportError("CloseHandle", 118);
  return error;
}

int ConsolePipe::Read(char* buffer, int size) {
  if (error != 0) return 0;
  if (buffer == nullptr || size < 2) {
    platform::SetLastError(platform::kErrorInvalidParameter);
    ReportError("ConsolePipe::Read", 221);
    return 0;
  }
  const int got = platform::ReadPipe(stdOutRead_, buffer, size - 1);
  if (got > 0) {
    buffer[got] = '\0';
    return got;
  }
  // A broken pipe is the normal end of the output.
  if (platform::LastError() != platform::kErrorBrokenPipe) ReportError("ReadFile", 227);
  process->ReleaseGroup();
  return 0;
}

void ConsolePipe::Close() {
  if (error != 0) return;
  if (!stdOutRead_.Close()) ReportError("CloseHandle", 0);
  if (error == 0 && !stdInWrite_.Close()) ReportError("CloseHandle", 0);
  process->ReleaseGroup();
}

void ConsolePipe::ReportError(const char* api, int number) {
  const int code = platform::LastError();
  // The system's text ends in a line break, where the report puts its own period.
  std::string message = platform::SystemErrorMessage(code);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  if (message.empty()) message = "Unknown error";
  std::snprintf(errorText, sizeof errorText, "ERROR: API = %s. ( at line%d )\n  error code = %d.\n   message = %s.\n",
                api, number, code, message.c_str());
  error = code;
}
