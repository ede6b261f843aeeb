/*
 * Sends a bare GET through the probe, then judges the status line left in the buffer and shows the
 * head from the transcript.
 */
#include "probe/http_head.h"

#include <string>
#include <string_view>

#include "wire/result_codes.h"

bool HeadExchange(SocketProbe& probe, const ProbeOptions& options, char* buffer) {
  const std::string request = std::string("GET ") + options.url + " HTTP/1.0\r\n\r\n";
  return probe.Exchange(request.c_str(), buffer, SocketProbe::kReceiveCapacity, "HTTP/", false, Echo::kOn, true);
}

bool IsStatusOk(const char* statusLine) {
  // "HTTP/1.1 200 OK" passes; a bare "HTTP/1.1 200" does not.
  return std::string_view(statusLine).find(" 200 OK") != std::string_view::npos;
}

int ShownHeadExchange(SocketProbe& probe, const ProbeOptions& options, char* buffer) {
  if (!HeadExchange(probe, options, buffer)) return kNoGreeting;

  // Only the part of the head before its Date header is shown.
  const size_t date = probe.transcript.find("Date:");
  if (date != std::string::npos) {
    // The CR LF added after the cut makes an empty line that closes the shown head.
    probe.transcript.erase(date);
    probe.transcript += "\r\n";
    probe.Write(probe.transcript);
  }
  return IsStatusOk(buffer) ? kResultOk : kStatusNot200;
}
