// The console commands that the built-in script and the translated script words give on this
// platform, as the tests expect them.
#pragma once

#ifdef _WIN32
inline constexpr const char* kAddressCommand = "ipconfig /all";
inline constexpr const char* kPingCommand = "ping ";
inline constexpr const char* kTraceCommand = "tracert ";
#else
inline constexpr const char* kAddressCommand = "ip address show";
inline constexpr const char* kPingCommand = "ping -c 4 ";
inline constexpr const char* kTraceCommand = "traceroute ";
#endif
