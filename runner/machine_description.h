// The machine description at the head of a test run's log.
#pragma once

#include <string>

/// The system, browser, proxy and mail-client lines of this machine, then an empty line.
std::string MachineDescription();
