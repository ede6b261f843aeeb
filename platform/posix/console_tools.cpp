// The console tools on POSIX systems.
#include "platform/console_tools.h"

namespace platform {

const ConsoleTools& SystemConsoleTools() { return kPosixConsoleTools; }

}  // namespace platform
