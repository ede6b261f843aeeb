// SIGINT, SIGTERM and SIGHUP noted in a flag, SIGPIPE ignored.
#include "platform/signals.h"

#include <signal.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> stopSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void NoteStop(int) { stopSignalled.store(true); }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read waiting on the terminal (the password prompt) returns at once.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // The terminal or the SSH connection went away: the children, in sessions of their own,
  // would not hear of it and live on.
  sigaction(SIGHUP, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

bool StopRequestedBySignal() { return stopSignalled.load(); }

}  // namespace platform
