// The millisecond tick and sleeping.
#pragma once

#include <cstdint>

namespace platform {

/// Milliseconds since an arbitrary start, as an unsigned 32-bit count that wraps; take
/// differences as `later - earlier` in uint32_t arithmetic.
uint32_t TickCount();

/// Blocks the calling thread for at least `millis` milliseconds.
void SleepMillis(uint32_t millis);

}  // namespace platform
