// Modules (DLLs) through the Windows loader.
#include "platform/module.h"

#include <windows.h>

#include "platform/error_codes.h"

namespace platform {

// Returns null with `error` set to a message without its line end; on success `error` is left
// untouched.
std::unique_ptr<Module> Module::Open(const std::string& path, std::string& error) {
  HMODULE handle = LoadLibraryA(path.c_str());
  if (handle == nullptr) {
    // Taken first, since the calls made while fetching the message can overwrite the thread's last
    // error.
    const int code = static_cast<int>(GetLastError());
    error = SystemErrorMessage(code);
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
    if (error.empty()) error = "cannot be loaded (error " + std::to_string(code) + ")";
    return nullptr;
  }
  return std::unique_ptr<Module>(new Module(handle));
}

// Null when the module exports no such name.
void* Module::Entry(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::string ModuleFileName(const std::string& name) { return name + ".dll"; }

}  // namespace platform
