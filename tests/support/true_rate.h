// The true rate of a transfer, measured where its bytes arrive: the body bytes that arrived
// over the time from the arrival of the first to that of the last, on the microsecond clock.
// Used by the shaped-link tests and bench/accuracy.sh to check the rates the probe reports;
// it needs nothing but the platform layer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/socket.h"

struct ArrivedBody {
  uint64_t bytes = 0;
  uint64_t firstMicros = 0;  // when the receive that brought the first body byte returned
  uint64_t lastMicros = 0;   // when the one that brought the last returned
  int error = 0;             // the socket error that ended the body early; 0 if none

  /// Bytes per second from the first body byte to the last; 0 with fewer than two arrivals.
  double BytesPerSecond() const;
};

/// Serves one HTTP POST on `connection`: reads the head and the body up to its
/// Content-Length (or until the client ends), answers "200 OK" after the body (or right
/// after the head when `answerFirst`, as a server might that does not wait for it), then
/// reads until the client closes and closes too.
ArrivedBody ReceivePost(platform::TcpSocket& connection, bool answerFirst);

/// The reference download: a plain loop that sends "GET `url` HTTP/1.0" to `host`:`port` and
/// receives the reply's body until `size` bytes or the server's end, as fast as they come.
ArrivedBody FetchBody(const char* host, int port, const std::string& url, uint64_t size);
