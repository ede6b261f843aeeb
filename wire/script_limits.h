// The bounds of a test script, shared by the fetch that downloads one and the loader that
// reads one: nothing that a server or a file decides grows without end.
#pragma once

#include <cstddef>
#include <cstdint>

/// The most bytes a script may hold, fetched or read from a file: 1 MiB, far above any real
/// script (the built-in one has under 1 KiB).
inline constexpr size_t kMaxScriptBytes = 1024 * 1024;

/// The longest a fetch of a script may take in all, from its start to its last byte.
inline constexpr uint32_t kScriptFetchMillis = 60000;
