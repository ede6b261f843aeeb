// The millisecond tick, the performance counter in microseconds, and sleeping on Windows.
#include "platform/clock.h"

#include <windows.h>

namespace platform {

uint32_t TickCount() { return static_cast<uint32_t>(GetTickCount64()); }

uint64_t MonotonicMicros() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  const uint64_t ticks = static_cast<uint64_t>(now.QuadPart);
  const uint64_t perSecond = static_cast<uint64_t>(frequency);
  return ticks / perSecond * 1000000u + ticks % perSecond * 1000000u / perSecond;
}

void SleepMillis(uint32_t millis) { Sleep(millis); }

}  // namespace platform
