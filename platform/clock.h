// The millisecond tick, the microsecond clock for timing transfers, and sleeping.
#pragma once

#include <cstdint>

namespace platform {

/// Milliseconds since an arbitrary start, as an unsigned 32-bit count that wraps; take
/// differences as `later - earlier` in uint32_t arithmetic.
uint32_t TickCount();

/// Microseconds since an arbitrary start, from a monotonic clock that never wraps: the clock
/// transfers are timed with, where a millisecond step is several per cent of a short one.
uint64_t MonotonicMicros();

/// Blocks the calling thread for at least `millis` milliseconds.
void SleepMillis(uint32_t millis);

}  // namespace platform
