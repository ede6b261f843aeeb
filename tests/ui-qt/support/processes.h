// The processes of the machine as /proc lists them, for tests that check what a page left.
#pragma once

#include <string>

/// Whether a process whose command line (its words NUL-separated, as /proc has them) holds
/// `part` is there, zombies included.
bool ProcessWithCommandLineRuns(const std::string& part);
