// Windows numbering is the system's own here; the thread's last error is the layer's.
#include "platform/error_codes.h"

#include <windows.h>

namespace platform {
namespace {

thread_local int lastError = 0;

}  // namespace

std::string SystemErrorMessage(int code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 && text != nullptr ? std::string(text, length) : std::string();
  LocalFree(text);
  return message;
}

int LastError() { return lastError; }
void SetLastError(int code) { lastError = code; }

}  // namespace platform
