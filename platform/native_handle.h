// What the layer keeps of an open system object (a pipe end, a socket): a POSIX descriptor
// or a Windows handle, in a type wide enough for both.
#pragma once

#include <cstdint>

namespace platform {

using NativeHandle = intptr_t;

/// No object: -1 is neither a valid descriptor nor a valid handle or socket.
inline constexpr NativeHandle kNoHandle = -1;

}  // namespace platform
