#include "runner/run_job.h"

void RunJob::RequestStop() {
  stopRequested.store(true);
  Wake();
}

void RunJob::Wake() {
  // Taking the lock orders the change before a waiter's next look, so no wake is lost.
  { std::lock_guard<std::mutex> lock(wakeMutex_); }
  woken_.notify_all();
}
