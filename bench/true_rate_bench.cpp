// The true rate for bench/accuracy.sh, measured where the bytes arrive, printed as
// "<body bytes> <microseconds from the first body byte to the last>" per transfer:
//   true_rate_bench serve ADDRESS PORT       receives one POST after another (the uploads)
//   true_rate_bench fetch HOST PORT URL SIZE  the reference download loop, once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/error_codes.h"
#include "platform/socket.h"
#include "tests/support/true_rate.h"

namespace {

void Print(const ArrivedBody& body) {
  std::printf("%llu %llu\n", static_cast<unsigned long long>(body.bytes),
              static_cast<unsigned long long>(body.lastMicros - body.firstMicros));
  std::fflush(stdout);
}

int Serve(const char* address, int port) {
  platform::TcpListener listener;
  if (!listener.Listen(port, address)) {
    std::fprintf(stderr, "true_rate_bench: cannot listen on %s:%d (%d)\n", address, port, platform::LastError());
    return 1;
  }
  for (;;) {
    platform::TcpSocket connection;
    if (listener.Accept(connection, 3600000)) Print(ReceivePost(connection, false));
  }
}

int Fetch(const char* host, int port, const char* url, uint64_t size) {
  const ArrivedBody body = FetchBody(host, port, url, size);
  if (body.bytes != size) {
    std::fprintf(stderr, "true_rate_bench: %llu of %llu bytes (%d)\n", static_cast<unsigned long long>(body.bytes),
                 static_cast<unsigned long long>(size), body.error);
    return 1;
  }
  Print(body);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "serve" && argc == 4) return Serve(argv[2], std::atoi(argv[3]));
  if (mode == "fetch" && argc == 6)
    return Fetch(argv[2], std::atoi(argv[3]), argv[4], std::strtoull(argv[5], nullptr, 10));
  std::fprintf(stderr, "usage: true_rate_bench serve ADDRESS PORT | fetch HOST PORT URL SIZE\n");
  return 2;
}
