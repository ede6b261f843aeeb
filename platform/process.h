// Child processes started from a command line, with pipes for their standard handles.
//
// A command line is split into words by the Windows rules and its program is found by
// FindProgram; no shell ever sees it. A child runs without the caller's terminal or console
// window (POSIX: a session of its own; Windows: a hidden console of its own) and leads a
// group of its own (a process group; a job object), so ending it ends whatever it started.
// Failures leave a Windows system error code in platform::LastError().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_handle.h"

namespace platform {

/// One end of an anonymous pipe, owned, closed at the latest when destroyed. No child
/// inherits it except as a standard handle given to ChildProcess::Start.
class PipeEnd {
 public:
  PipeEnd() = default;
  ~PipeEnd();
  PipeEnd(const PipeEnd&) = delete;
  PipeEnd& operator=(const PipeEnd&) = delete;

  bool IsOpen() const { return handle_ != kNoHandle; }
  /// Closes the end; false when that fails (kErrorInvalidHandle when it is not open).
  bool Close();

 private:
  friend bool CreatePipe(PipeEnd& readEnd, PipeEnd& writeEnd);
  friend bool DuplicatePipeEnd(const PipeEnd& source, PipeEnd& copy);
  friend int ReadPipe(const PipeEnd& end, char* buffer, int size);
  friend class ChildProcess;

  NativeHandle handle_ = kNoHandle;
};

/// Creates an anonymous pipe with the system's default buffer size into two closed ends.
bool CreatePipe(PipeEnd& readEnd, PipeEnd& writeEnd);

/// Makes `copy`, a closed end, a second end of `source`'s pipe with the same access.
bool DuplicatePipeEnd(const PipeEnd& source, PipeEnd& copy);

/// Reads at most `size` bytes, blocking until some arrive or every holder of the pipe's
/// write end has closed it. The count, or 0 when nothing was read: LastError() is then
/// kErrorBrokenPipe at the end of the data and another code on failure.
int ReadPipe(const PipeEnd& end, char* buffer, int size);

/// A child process and the process group it leads. Shared by everyone who may end it.
///
/// The layer reaps the child itself once it has exited and its group is released (by
/// ReleaseGroup or by destroying this object), so no zombie is left behind; until then an
/// exited child stays reserved, so that Terminate still reaches the rest of its group and
/// never signals a process that has been reaped. The group's number stays reserved for as
/// long as one of its processes lives, so Terminate reaches those also after the reaping.
class ChildProcess {
 public:
  ChildProcess();
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Starts `commandLine` once, with `input`, `output` and `error` as its standard input,
  /// output and error, in the caller's environment and working directory. Fails with
  /// kErrorFileNotFound when no program of that name exists, and with kErrorOperationAborted
  /// when Terminate came first.
  bool Start(const char* commandLine, const PipeEnd& input, const PipeEnd& output, const PipeEnd& error);

  /// Ends the child and every process of its group at once, from any thread, at any time:
  /// before the start (which then fails), while it runs, and after it has ended (what is
  /// left of its group).
  /// `exitCode` is the status a Windows child ends with; a POSIX child ends by SIGKILL.
  void Terminate(int exitCode);

  /// Lets the child be reaped as soon as it has exited; called once its output has ended.
  void ReleaseGroup();

  /// Waits at most `millis` for the child to exit; true when it has. False when it never
  /// started.
  bool WaitForExit(uint32_t millis);

  /// Waits at most `millis` until the child is gone altogether: exited, its group released,
  /// its process entry collected, and no other process of its group left (not even as a
  /// zombie). True when it is, and at once when it never started.
  bool WaitUntilGone(uint32_t millis);

  /// The status the child ended with by itself (its exit code); none while it runs, before
  /// the start, and when it was ended from outside (Terminate, a POSIX signal).
  std::optional<int> ExitStatus() const;

  /// The process id, 0 before a successful start.
  int id() const;

 private:
  struct Tracking;
  std::shared_ptr<Tracking> tracking_;  // shared with the thread that reaps the child
};

/// The words of a command line by the rules of the Windows command-line splitting
/// (CommandLineToArgvW): words are separated by blanks and tabs; quotes group blanks into
/// a word; 2n backslashes before a quote give n backslashes and the quote groups, 2n+1 give n
/// backslashes and a literal quote; other backslashes stay; inside quotes a doubled quote
/// gives a literal quote and ends the quoting. The first word, the program, ends at the next
/// quote when it starts with one and otherwise at the next blank, backslashes being plain
/// there; blanks before it are skipped, as the program search does.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

/// Where the program `name` is: a name with a folder separator as it is. Otherwise, on
/// POSIX, the first executable file of that name in the running executable's folder, then
/// in the folders of PATH (the system's default folders when PATH is not set); on Windows,
/// this program's own file (its name in any letter case) beside the running executable, and
/// any other program from the system folder, then the Windows folder, then the folders of
/// PATH, never from the program's or the working folder, ".exe" added to a name without
/// extension. An empty text when there is none.
std::string FindProgram(const std::string& name);

}  // namespace platform
