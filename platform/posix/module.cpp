// Shared modules through the dynamic loader.
#include "platform/module.h"

#include <dlfcn.h>

namespace platform {

// Thin wrappers over the dynamic loader; the handle from Open is what Entry searches, and it is
// never closed.
std::unique_ptr<Module> Module::Open(const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Reading dlerror also clears it, so the one answer is kept for both the test and the text.
    const char* reason = dlerror();
    error = reason != nullptr ? reason : "cannot be loaded";
    return nullptr;
  }
  return std::unique_ptr<Module>(new Module(handle));
}

void* Module::Entry(const char* name) const { return dlsym(handle_, name); }

std::string ModuleFileName(const std::string& name) { return "lib" + name + ".so"; }

}  // namespace platform
