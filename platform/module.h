// Code loaded only when it is needed: a shared module opened by its path, and the address of
// one of its entry points.
#pragma once

#include <memory>
#include <string>

namespace platform {

/// A loaded module. It stays loaded for the rest of the process, after this object too:
/// threads and exit handlers that its code started may still run.
class Module {
 public:
  /// Opens the module at `path`; null when it cannot be loaded, with the reason in `error`.
  static std::unique_ptr<Module> Open(const std::string& path, std::string& error);

  /// The address of the entry point `name`, or null when the module has none.
  void* Entry(const char* name) const;

 private:
  explicit Module(void* handle) : handle_(handle) {}
  void* handle_;
};

/// The file name of module `name` on this platform ("libNAME.so").
std::string ModuleFileName(const std::string& name);

}  // namespace platform
