// Files, the working directory and the executable's own path on Windows.
#include "platform/files.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "platform/error_codes.h"

namespace platform {
namespace {

// Writes the pieces in order and returns 0 or the Windows error code of the first step that
// failed. An empty piece writes nothing, but the flush runs even when there are no pieces.
int WriteAndFlush(HANDLE file, std::span<const std::string_view> pieces) {
  for (std::string_view contents : pieces) {
    while (!contents.empty()) {
      DWORD written = 0;
      // WriteFile takes a 32-bit count, so a longer piece goes out in chunks of at most 1 GiB: 2.5
      // GiB takes writes of 1, 1 and 0.5 GiB.
      const DWORD chunk = contents.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(contents.size());
      if (!WriteFile(file, contents.data(), chunk, &written, nullptr)) return static_cast<int>(GetLastError());
      contents.remove_prefix(written);
    }
  }
  return FlushFileBuffers(file) ? 0 : static_cast<int>(GetLastError());
}

// A device (NUL, CON) cannot be replaced: it takes the bytes itself. True when `path` names
// one, with `failure` the outcome of writing to it.
bool WroteToDevice(const std::string& path, std::span<const std::string_view> pieces, int& failure) {
  // OPEN_EXISTING keeps this probe from creating a missing file; the caller then goes on to the
  // replacement.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // A disk file is closed again with nothing written, so its old contents stay until the
  // replacement is complete.
  const bool device = GetFileType(file) != FILE_TYPE_DISK;
  if (device) {
    failure = WriteAndFlush(file, pieces);
    // A console or pipe cannot be flushed; the bytes are written all the same.
    if (failure == ERROR_INVALID_HANDLE || failure == ERROR_INVALID_FUNCTION) failure = 0;
  }
  CloseHandle(file);
  return device;
}

}  // namespace

// `bytes` is emptied first and filled only on kRead, so no other result leaves partial data in it.
SmallFileRead ReadSmallFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // Without FILE_FLAG_BACKUP_SEMANTICS the open below fails on a directory, which would then count
  // as kCannotOpen.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return SmallFileRead::kNotRegular;
  }
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return SmallFileRead::kCannotOpen;
  SmallFileRead result = SmallFileRead::kRead;
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK) {
    result = SmallFileRead::kNotRegular;
  } else if (!GetFileSizeEx(file, &size)) {
    result = SmallFileRead::kCannotOpen;
  } else if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    result = SmallFileRead::kTooLarge;
  } else {
    // One byte more than allowed tells a file that grew meanwhile.
    std::string read(maxBytes + 1, '\0');
    size_t got = 0;
    // A read may return less than asked, so this goes on until the buffer is full or a read gives
    // 0 bytes. With maxBytes 100 and a file that grew from 90 to 150 bytes, it stops at 101, which
    // is too large.
    for (DWORD n = 0; got < read.size(); got += n) {
      if (!ReadFile(file, read.data() + got, static_cast<DWORD>(read.size() - got), &n, nullptr)) {
        result = SmallFileRead::kCannotOpen;
        break;
      }
      if (n == 0) break;
    }
    if (result == SmallFileRead::kRead && got > maxBytes) result = SmallFileRead::kTooLarge;
    if (result == SmallFileRead::kRead) bytes.assign(read, 0, got);
  }
  CloseHandle(file);
  return result;
}

// The new contents are written and flushed to a temporary file, which is then moved over `path`; a
// failure before the move leaves the target as it was. Returns 0 or a Windows error code.
int ReplaceFileContents(const std::string& path, std::span<const std::string_view> pieces) {
  if (int failure = 0; WroteToDevice(path, pieces, failure)) return failure;
  // Shared by all threads, so that simultaneous calls never draw the same number.
  static std::atomic<unsigned> serial{0};
  // A name of this process's own in the target's folder, so the move stays on one volume.
  HANDLE file = INVALID_HANDLE_VALUE;
  std::string temporary;
  do {
    temporary = ReplacementPrefix(path, static_cast<int>(GetCurrentProcessId())) + std::to_string(serial++);
    // CREATE_NEW refuses a name already taken, and the loop then tries the next number.
    file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  } while (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
  if (file == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  int failure = WriteAndFlush(file, pieces);
  // The file is closed even after a failed write, and before the move, since it was opened without
  // sharing. The earlier error code wins.
  if (!CloseHandle(file) && failure == 0) failure = static_cast<int>(GetLastError());
  if (failure == 0 &&
      !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failure = static_cast<int>(GetLastError());
  }
  if (failure != 0) DeleteFileA(temporary.c_str());
  return failure;
}

std::string CurrentDirectory() {
  char buffer[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  // When the buffer is too small, the call returns the size it needs instead of a length.
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Two paths to the same file, such as hard links, give equal identities.
// FILE_FLAG_BACKUP_SEMANTICS lets directories be opened too.
std::optional<FileIdentity> IdentityOf(const std::string& path) {
  // Opened for its attributes alone, so that nobody's use of the file is in the way.
  const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool read = GetFileInformationByHandle(file, &information) != FALSE;
  CloseHandle(file);
  if (!read) return std::nullopt;
  // The high half is widened before the shift, which a 32-bit value could not take: high 1 and low
  // 2 give 0x100000002.
  return FileIdentity{information.dwVolumeSerialNumber,
                      (static_cast<uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

std::string ExecutablePath() {
  char buffer[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  // A path that does not fit is cut off and reported with the full buffer size, so that length
  // means failure.
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

}  // namespace platform
