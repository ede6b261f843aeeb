#include "tests/ui-qt/support/processes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

bool ProcessWithCommandLineRuns(const std::string& part) {
  // Processes come and go while the folder is read.
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
    std::ifstream file(entry->path() / "cmdline");
    std::string line;
    try {
      line.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      continue;  // the process ended while its command line was read
    }
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}
