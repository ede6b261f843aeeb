// The console tools on Windows: the system's own, found in the system folder.
#include "platform/console_tools.h"

namespace platform {

const ConsoleTools& SystemConsoleTools() { return kWindowsConsoleTools; }

}  // namespace platform
