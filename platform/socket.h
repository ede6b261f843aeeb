// A blocking TCP client connection with name resolution (IPv4 and IPv6).
//
// Every failure leaves its Windows Sockets error number in platform::LastError(); a
// successful Connect leaves 0 there. No wait lasts for ever: connecting gives up after
// `connectTimeoutMillis`, and a send or receive that makes no progress for
// `transferTimeoutMillis` fails with kWsaTimedOut.
#pragma once

#include <cstdint>

#include "platform/native_handle.h"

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

  /// Ends the stream this side sends (a half-close): the peer reads to its end once the
  /// queued bytes have arrived. Receiving goes on.
  void EndSending();

  /// Bytes of this connection that the peer has acknowledged: what Send handed to the
  /// system less what still waits in the system's queue, unsent or unacknowledged. A send
  /// returns once its bytes are queued, so this, not the sends, tells what has arrived.
  uint64_t AcknowledgedBytes() const;

  /// Waits until the peer has acknowledged every byte sent, so that a transfer can be timed
  /// to its delivery. Fails with kWsaTimedOut when nothing more is acknowledged for the
  /// transfer limit, or with the connection's error when it breaks. Call EndSending first
  /// where the peer may delay its acknowledgement of a last short segment (a peer that
  /// has sent since it last read does, for up to 40 ms on Linux and 200 ms on Windows); the
  /// end of the stream makes most servers answer or close at once, which acknowledges it.
  bool WaitUntilDelivered();

  /// Bytes that have arrived and wait to be received.
  uint64_t PendingBytes() const;

  /// Receives at most `capacity` bytes: the count (at least 1), 0 when the peer closed the
  /// connection, or -1 on failure.
  int Receive(void* buffer, int capacity);

  /// Releases the connection; harmless when there is none.
  void Close();

  /// Ends the connection so that nothing sent is lost: ends the stream (EndSending), reads
  /// and drops whatever the peer still sends until it closes or `drainMillis` pass, then
  /// releases it. (Closing with received bytes unread resets the connection, and the peer's
  /// system may then drop what its reader has not taken yet.)
  void Finish(uint32_t drainMillis);

  /// Closes the connection so that the peer sees it reset rather than ended.
  void Abort();

  bool IsOpen() const { return handle_ != kNoHandle; }

  void SetTimeouts(uint32_t connectMillis, uint32_t transferMillis) {
    connectTimeoutMillis_ = connectMillis;
    transferTimeoutMillis_ = transferMillis;
  }

 private:
  friend class TcpListener;

  NativeHandle handle_ = kNoHandle;
  uint64_t sentBytes_ = 0;  // handed to the system since the connection was made
  bool sendingEnded_ = false;
  uint32_t connectTimeoutMillis_ = kDefaultConnectTimeoutMillis;
  uint32_t transferTimeoutMillis_ = kDefaultTransferTimeoutMillis;
};

/// A listening TCP socket, for servers the tests and benchmarks script: on 127.0.0.1, or on
/// an address of a test network of their own.
class TcpListener {
 public:
  TcpListener() = default;
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  /// Listens on the numeric IPv4 `address` at `port` (0 picks a free one). False with
  /// LastError set.
  bool Listen(int port = 0, const char* address = "127.0.0.1");
  /// The port listened on.
  int port() const { return port_; }
  /// Waits up to `timeoutMillis` for a connection; `connection` receives it. False with
  /// LastError set on a time-out or error.
  bool Accept(TcpSocket& connection, uint32_t timeoutMillis);
  void Close();

 private:
  NativeHandle handle_ = kNoHandle;
  int port_ = 0;
};

/// Makes the sockets library ready for the process; false when it cannot start. POSIX has
/// nothing to start.
bool StartSockets();

}  // namespace platform
