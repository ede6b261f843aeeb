// The millisecond tick and the microsecond clock, both from the monotonic clock.
#include "platform/clock.h"

#include <time.h>

#include <cerrno>

namespace platform {

// Readings count from an arbitrary start that setting the system's date does not move, so only
// differences between them matter.
uint32_t TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t millis = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  // Wraps after about 49.7 days; unsigned subtraction still gives the right span across one wrap.
  return static_cast<uint32_t>(millis);
}

uint64_t MonotonicMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

void SleepMillis(uint32_t millis) {
  timespec rest{static_cast<time_t>(millis / 1000), static_cast<long>(millis % 1000) * 1000000L};
  // An interrupted sleep leaves its remainder in rest, so the loop resumes instead of starting
  // over.
  while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
