// The system's console tools that the test script's lookup, ping and route-trace commands
// run. Each platform names the tool that does the same job: Windows' ping sends four
// requests and ends, so the POSIX ping is told to do the same.
#pragma once

namespace platform {

struct ConsoleTools {
  const char* lookup;  // name lookup of a host
  const char* ping;    // four echo requests to a host, then the summary
  const char* trace;   // route trace to a host
};

inline constexpr ConsoleTools kWindowsConsoleTools = {"nslookup", "ping", "tracert"};
inline constexpr ConsoleTools kPosixConsoleTools = {"nslookup", "ping -c 4", "traceroute"};

/// The tools of the platform this program was built for.
const ConsoleTools& SystemConsoleTools();

}  // namespace platform
