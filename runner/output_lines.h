// The lines of a command's output that its verdict is read from: the probe's result and
// speed lines, ping's summary, nslookup's answer, a route trace's hop lines. Each reader
// takes one line without its line end and answers none when the line is not its kind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runner/verdict.h"

/// The code of a result line: the Big5 result label, then a decimal number.
std::optional<int> ReadResultLine(std::string_view line);

/// The figures of a speed line that begins with `label` ("Upload Speed."), then ": ".
std::optional<Speed> ReadSpeedLine(std::string_view line, std::string_view label);

/// Ping's count of requests and replies: "4 packets transmitted, 3 received, ..." (iputils)
/// or "Packets: Sent = 4, Received = 3, Lost = 1 (25% loss)," (Windows).
struct PingCount {
  int sent = 0;
  int received = 0;
};
std::optional<PingCount> ReadPingCount(std::string_view line);

/// Ping's round-trip figures as "min/avg/max ms": from "rtt min/avg/max/mdev = a/b/c/d ms"
/// (iputils) or "Minimum = 1ms, Maximum = 3ms, Average = 2ms" (Windows).
std::optional<std::string> ReadPingTimes(std::string_view line);

/// The value of a "Name:" line of nslookup's answer.
std::optional<std::string> ReadLookupName(std::string_view line);
/// The first address of an "Address:" or "Addresses:" line.
std::optional<std::string> ReadLookupAddress(std::string_view line);

/// The number that begins a route trace's hop line ("  3  10.0.0.1  1.2 ms ...").
std::optional<int> ReadHopNumber(std::string_view line);

/// A line as a reason may quote it: its printable ASCII, other bytes as "?", blanks at both
/// ends trimmed, at most `limit` characters.
std::string QuotableLine(std::string_view line, size_t limit = 120);
