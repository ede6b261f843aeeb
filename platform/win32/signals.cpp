// Ctrl-C, Ctrl-Break and the console's closing noted in a flag, as SIGINT, SIGTERM and SIGHUP
// are on POSIX. A write to a pipe whose reader has gone fails with an error on Windows
// anyway.
#include "platform/signals.h"

#include <windows.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> stopSignalled{false};

// Runs on a thread of its own that the system starts. When the console closes, the process
// is ended as soon as this returns: it waits a little so that the run can stop its children.
BOOL WINAPI NoteStop(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      stopSignalled.store(true);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      stopSignalled.store(true);
      Sleep(2000);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void CatchStopSignals() { SetConsoleCtrlHandler(NoteStop, TRUE); }

bool StopRequestedBySignal() { return stopSignalled.load(); }

}  // namespace platform
