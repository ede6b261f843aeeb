// A blocking TCP client connection with name resolution (IPv4 and IPv6).
//
// Every failure leaves its Windows Sockets error number in platform::LastError(); a
// successful Connect leaves 0 there. No wait lasts for ever: connecting gives up after
// `connectTimeoutMillis`, and a send or receive that makes no progress for
// `transferTimeoutMillis` fails with kWsaTimedOut.
#pragma once

#include <cstdint>

namespace platform {

class TcpSocket {
 public:
  static constexpr uint32_t kDefaultConnectTimeoutMillis = 30000;
  static constexpr uint32_t kDefaultTransferTimeoutMillis = 60000;

  TcpSocket() = default;
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  /// Resolves `host` (a name or a numeric address) and connects to `port`, trying every
  /// address of the name in turn until one accepts. Blocks until connected or failed.
  /// Any connection held before is closed first.
  bool Connect(const char* host, int port);

  /// Sends all `length` bytes. Returns `length`, or -1 on failure.
  int Send(const void* bytes, int length);

  /// Receives at most `capacity` bytes: the count (at least 1), 0 when the peer closed the
  /// connection, or -1 on failure.
  int Receive(void* buffer, int capacity);

  /// Releases the connection; harmless when there is none.
  void Close();

  /// Closes the connection so that the peer sees it reset rather than ended.
  void Abort();

  bool IsOpen() const { return fd_ >= 0; }

  void SetTimeouts(uint32_t connectMillis, uint32_t transferMillis) {
    connectTimeoutMillis_ = connectMillis;
    transferTimeoutMillis_ = transferMillis;
  }

 private:
  friend class TcpListener;

  int fd_ = -1;
  uint32_t connectTimeoutMillis_ = kDefaultConnectTimeoutMillis;
  uint32_t transferTimeoutMillis_ = kDefaultTransferTimeoutMillis;
};

/// A listening TCP socket on a loopback address, for servers the tests script.
class TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  /// Listens on 127.0.0.1 at `port` (0 picks a free one). False with LastError set.
  bool Listen(int port = 0);
  /// The port listened on.
  int port() const { return port_; }
  /// Waits up to `timeoutMillis` for a connection; `connection` receives it. False with
  /// LastError set on a time-out or error.
  bool Accept(TcpSocket& connection, uint32_t timeoutMillis);
  void Close();

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// Makes the sockets library ready for the process; false when it cannot start. POSIX has
/// nothing to start.
bool StartSockets();

}  // namespace platform
