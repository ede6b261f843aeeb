// ConsolePipe: one console command line run as a hidden child process whose standard output
// and standard error arrive merged, in the order written, through one pipe.
#pragma once

#include <memory>

#include "platform/process.h"

class ConsolePipe {
 public:
  ConsolePipe();
  /// Releases whatever is still held; the child itself is left to run or end.
  ~ConsolePipe();
  ConsolePipe(const ConsolePipe&) = delete;
  ConsolePipe& operator=(const ConsolePipe&) = delete;

  /// Starts `commandLine` (8-bit, at most 1023 characters) with its standard input an open,
  /// empty pipe and its output and errors into the pipe that Read reads. Returns `error`: 0
  /// when the child runs. A null command line returns 1 and does nothing.
  int Create(const char* commandLine);

  /// Blocks until output is available or every holder of the pipe's write end (the child
  /// and whatever inherited it) has ended. Stores at most `size` - 1 bytes and a NUL; returns
  /// their count, or 0 at the end of the output and after any failure.
  int Read(char* buffer, int size);

  /// Releases the parent's ends of the two pipes, which ends the child's standard input.
  void Close();

  /// The child. Another thread may end it through this handle at any time, also before it
  /// has started (Create then fails) and after it has ended; the handle never changes.
  const std::shared_ptr<platform::ChildProcess> process;
  /// 0 while every step has succeeded, else the Windows system error code of the first
  /// failure; once set, Create, Read and Close do nothing.
  int error = 0;
  char commandLine[1024] = {};
  /// The report of the first failure.
  char errorText[512] = {};

 private:
  // Records a failure of `api` at step `number`, with the thread's last error.
  void ReportError(const char* api, int number);

  platform::PipeEnd childStdInRead_;
  platform::PipeEnd stdInWrite_;
  platform::PipeEnd stdOutRead_;
  platform::PipeEnd stdOutWrite_;
  platform::PipeEnd stdErrWrite_;
};
