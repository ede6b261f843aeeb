// The console probe mode: "-case NAME" and options on the command line run one probe and
// print its transcript, the result line and the two speed lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Runs the probe that the command line names (the program path first, then "-case", the
/// case name and the options, read by ReadProbeCommandLine). True when a case ran; false otherwise, after the usage
/// text when there are fewer than four words.
bool RunProbeCommandLine(const std::vector<std::string>& words);

/// The usage text, on standard output, its examples starting the program at `programPath`
/// by its file name.
void PrintProbeUsage(const std::string& programPath);

/// The result block: the result line with its label and code, and the two speed lines.
std::string FormatResultBlock(int result, uint32_t bytesSent, uint64_t sendMicros, uint32_t bytesReceived,
                              uint64_t receiveMicros);

/// One speed line: "<label>: <KB/sec> KB/sec (<bytes> bytes in <seconds> sec.)\r\n", the rate
/// in whole bytes per second from the byte count and the microseconds (0 without time), the
/// seconds rounded to milliseconds.
std::string FormatSpeedLine(const char* label, uint32_t bytes, uint64_t micros);
