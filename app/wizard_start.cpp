/*
 * Decides at build time how the wizard is reached: linked in, the Win32 one, none at all, or a
 * module opened at run time. In the last case the module is found, its entry point is looked up by
 * name and called with the process's own arguments, and its result is the exit status. A build
 * without a wizard and a failed load both answer 2.
 */
#include "app/wizard_start.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/module.h"

#if defined(QV3_WIZARD_LINKED)

#include "ui-qt/wizard.h"

int StartWizard(int argc, char** argv) { return RunWizard(argc, argv); }

#elif defined(QV3_WIZARD_WIN32)

#include "ui-win32/wizard.h"

int StartWizard(int, char**) { return RunWin32Wizard(); }

#elif !defined(QV3_WIZARD_INSTALL_DIR)

int StartWizard(int, char**) {
  std::fputs("qv3nd: this build has no wizard; run a probe with -case NAME and its options\n", stderr);
  return 2;
}

#else

namespace {

// The folder of `path`, its last separator included; empty for a bare file name.
std::string FolderOf(const std::string& path) {
  const size_t separator = path.rfind(platform::kPathSeparator);
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The module beside the program (a build folder, or a program moved with its module), else
// the installed one.
std::unique_ptr<platform::Module> OpenWizardModule(std::string& error) {
  const std::string fileName = platform::ModuleFileName("qv3nd-wizard");
  const std::string beside = FolderOf(platform::ExecutablePath()) + fileName;
  // A module that exists here but does not open is not retried in the install folder, so the error
  // shown is about this one.
  if (platform::PathExists(beside)) return platform::Module::Open(beside, error);
  return platform::Module::Open(platform::FileInFolder(QV3_WIZARD_INSTALL_DIR, fileName), error);
}

}  // namespace

int StartWizard(int argc, char** argv) {
  std::string error;
  const std::unique_ptr<platform::Module> module = OpenWizardModule(error);
  const auto entry = module ? reinterpret_cast<int (*)(int, char**)>(module->Entry(kWizardEntry)) : nullptr;
  if (entry == nullptr) {
    // The module did open, so the reason must be set here.
    if (module) error = std::string("no entry point ") + kWizardEntry;
    std::fprintf(stderr, "qv3nd: the wizard cannot be loaded (%s); the probe mode (-case NAME) works without it\n",
                 error.c_str());
    return 2;
  }
  return entry(argc, argv);
}

#endif
