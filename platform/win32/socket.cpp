// TcpSocket on Windows Sockets 2: a non-blocking socket waited on with select(), so that every
// wait has a limit. The layer starts the sockets library itself, once, on first use; the
// error numbers are the library's own. What the peer has acknowledged comes from the
// connection's TCP statistics (SIO_TCP_INFO) where the system keeps them, Windows 10 1703
// on; the program still runs on older systems and under wine, which answer that request
// with an error.
#include "platform/socket.h"

// The statistics' request and record are declared for Windows 10 1703 on.
#define NTDDI_VERSION 0x0A000003

#include <winsock2.h>
// After the sockets header it extends.
#include <mstcpip.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/error_codes.h"

namespace platform {
namespace {

bool Started() {
  static const bool started = [] {
    WSADATA data{};
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) SetLastError(WSASYSNOTREADY);
  return started;
}

SOCKET SocketOf(NativeHandle handle) { return static_cast<SOCKET>(handle); }

// Waits until `s` can be written (or a connect has ended, well or badly) or read; false with
// LastError set on a time-out or error.
bool WaitFor(SOCKET s, bool forWriting, uint32_t timeoutMillis) {
  const uint32_t start = TickCount();
  for (;;) {
    const uint32_t spent = TickCount() - start;
    if (spent >= timeoutMillis) break;
    const uint32_t left = timeoutMillis - spent;
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(s, &ready);
    FD_SET(s, &failed);
    timeval limit{static_cast<long>(left / 1000), static_cast<long>(left % 1000) * 1000};
    const int count = select(0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, &failed, &limit);
    if (count > 0) return true;
    if (count < 0) {
      SetLastError(WSAGetLastError());
      return false;
    }
  }
  SetLastError(kWsaTimedOut);
  return false;
}

// The connection's TCP statistics, where the system keeps them.
std::optional<TCP_INFO_v0> Statistics(SOCKET s) {
  DWORD version = 0;
  TCP_INFO_v0 info{};
  DWORD length = 0;
  if (WSAIoctl(s, SIO_TCP_INFO, &version, sizeof version, &info, sizeof info, &length, nullptr, nullptr) != 0 ||
      length < sizeof info) {
    return std::nullopt;
  }
  return info;
}

// The data bytes the peer has acknowledged by the statistics: those sent (counting each
// resend again) less the resent and those still in flight.
uint64_t AcknowledgedBy(const TCP_INFO_v0& info) {
  const uint64_t unconfirmed = uint64_t{info.BytesRetrans} + info.BytesInFlight;
  return info.BytesOut > unconfirmed ? info.BytesOut - unconfirmed : 0;
}

// The end of the stream acknowledged, which comes after every byte before it.
bool EndAcknowledged(const TCP_INFO_v0& info) {
  return info.State == TCPSTATE_FIN_WAIT_2 || info.State == TCPSTATE_TIME_WAIT;
}

// What the server has sent back, looked at without taking it: 1 when an answer or its end of
// the connection came, 0 when nothing did, -1 with LastError set when the connection broke.
int Answered(SOCKET s) {
  char first = 0;
  if (recv(s, &first, 1, MSG_PEEK) >= 0) return 1;
  if (WSAGetLastError() == WSAEWOULDBLOCK) return 0;
  SetLastError(WSAGetLastError());
  return -1;
}

// The pause between two looks while waiting for delivery, as on POSIX: short against the time
// waited so far, never longer than a millisecond; an answer ends it early when `answerEnds`
// (an answer already waiting would end every pause at once).
void PauseWhileDelivering(SOCKET s, uint64_t waitedMicros, bool answerEnds) {
  const long micros = static_cast<long>(std::clamp<uint64_t>(waitedMicros / 256, 20, 1000));
  fd_set watched;
  FD_ZERO(&watched);
  FD_SET(s, &watched);
  timeval step{0, micros};
  select(0, answerEnds ? &watched : nullptr, nullptr, answerEnds ? nullptr : &watched, &step);
}

NativeHandle NewSocket(int family, int type, int protocol) {
  const SOCKET s = WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) {
    SetLastError(WSAGetLastError());
    return kNoHandle;
  }
  u_long nonBlocking = 1;
  ioctlsocket(s, FIONBIO, &nonBlocking);
  return static_cast<NativeHandle>(s);
}

void CloseSocket(NativeHandle& handle) {
  if (handle != kNoHandle) {
    closesocket(SocketOf(handle));
    handle = kNoHandle;
  }
}

// One connection attempt to one resolved address; the socket, or kNoHandle with LastError set.
NativeHandle ConnectOne(const addrinfo& address, uint32_t timeoutMillis) {
  NativeHandle handle = NewSocket(address.ai_family, address.ai_socktype, address.ai_protocol);
  if (handle == kNoHandle) return kNoHandle;
  const SOCKET s = SocketOf(handle);
  if (connect(s, address.ai_addr, static_cast<int>(address.ai_addrlen)) != 0) {
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
      SetLastError(WSAGetLastError());
      CloseSocket(handle);
      return kNoHandle;
    }
    if (!WaitFor(s, true, timeoutMillis)) {
      CloseSocket(handle);
      return kNoHandle;
    }
    int pending = 0;
    int length = sizeof pending;
    if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&pending), &length) != 0) {
      pending = WSAGetLastError();
    }
    if (pending != 0) {
      SetLastError(pending);
      CloseSocket(handle);
      return kNoHandle;
    }
  }
  return handle;
}

}  // namespace

TcpSocket::~TcpSocket() { Close(); }

bool TcpSocket::Connect(const char* host, int port) {
  Close();
  if (!Started()) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* addresses = nullptr;
  // The port goes out as 16 bits, as the socket address takes it.
  const std::string service = std::to_string(static_cast<uint16_t>(port));
  if (getaddrinfo(host, service.c_str(), &hints, &addresses) != 0) {
    SetLastError(WSAGetLastError());
    return false;
  }
  // The time limit covers the whole attempt, over all addresses of the name.
  const uint32_t start = TickCount();
  for (const addrinfo* a = addresses; a != nullptr && handle_ == kNoHandle; a = a->ai_next) {
    const uint32_t spent = TickCount() - start;
    if (spent >= connectTimeoutMillis_) {
      SetLastError(kWsaTimedOut);
      break;
    }
    handle_ = ConnectOne(*a, connectTimeoutMillis_ - spent);
  }
  freeaddrinfo(addresses);
  if (handle_ == kNoHandle) return false;
  sentBytes_ = 0;
  sendingEnded_ = false;
  SetLastError(0);
  return true;
}

int TcpSocket::Send(const void* bytes, int length) {
  if (handle_ == kNoHandle) {
    SetLastError(kWsaNotConnected);
    return -1;
  }
  const char* next = static_cast<const char*>(bytes);
  int left = length;
  while (left > 0) {
    const int sent = send(SocketOf(handle_), next, left, 0);
    if (sent > 0) {
      sentBytes_ += static_cast<uint64_t>(sent);
      next += sent;
      left -= sent;
    } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
      if (!WaitFor(SocketOf(handle_), true, transferTimeoutMillis_)) return -1;
    } else {
      SetLastError(WSAGetLastError());
      return -1;
    }
  }
  return length;
}

void TcpSocket::EndSending() {
  if (handle_ == kNoHandle || sendingEnded_) return;
  shutdown(SocketOf(handle_), SD_SEND);
  sendingEnded_ = true;
}

// Without statistics, what the system has taken counts as acknowledged.
uint64_t TcpSocket::AcknowledgedBytes() const {
  if (handle_ == kNoHandle) return 0;
  const std::optional<TCP_INFO_v0> info = Statistics(SocketOf(handle_));
  return info ? std::min(sentBytes_, AcknowledgedBy(*info)) : sentBytes_;
}

// Delivered when the statistics count every byte acknowledged (or the end of the stream, sent
// after them), or when the server answers or ends the connection: a server that reads the
// whole body before it answers has it then, and without statistics that is all there is to
// wait for. An answer that was already waiting came before the body's end and tells nothing.
bool TcpSocket::WaitUntilDelivered() {
  if (handle_ == kNoHandle) {
    SetLastError(kWsaNotConnected);
    return false;
  }
  const SOCKET s = SocketOf(handle_);
  const bool answeredBefore = PendingBytes() > 0;
  const uint64_t start = MonotonicMicros();
  const uint64_t limit = uint64_t{transferTimeoutMillis_} * 1000u;
  uint64_t acknowledged = 0;
  uint64_t progressed = start;
  for (;;) {
    const std::optional<TCP_INFO_v0> info = Statistics(s);
    if (info && (AcknowledgedBy(*info) >= sentBytes_ || EndAcknowledged(*info))) return true;
    if (info && AcknowledgedBy(*info) > acknowledged) {
      acknowledged = AcknowledgedBy(*info);
      progressed = MonotonicMicros();
    }
    if (answeredBefore && !info) return true;
    if (!answeredBefore) {
      const int answer = Answered(s);
      if (answer != 0) return answer > 0;
    }
    const uint64_t now = MonotonicMicros();
    if (now - progressed >= limit) {
      SetLastError(kWsaTimedOut);
      return false;
    }
    PauseWhileDelivering(s, now - start, !answeredBefore);
  }
}

uint64_t TcpSocket::PendingBytes() const {
  u_long waiting = 0;
  if (handle_ == kNoHandle || ioctlsocket(SocketOf(handle_), FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

int TcpSocket::Receive(void* buffer, int capacity) {
  if (handle_ == kNoHandle) {
    SetLastError(kWsaNotConnected);
    return -1;
  }
  for (;;) {
    const int got = recv(SocketOf(handle_), static_cast<char*>(buffer), capacity, 0);
    if (got >= 0) return got;
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
      SetLastError(WSAGetLastError());
      return -1;
    }
    if (!WaitFor(SocketOf(handle_), false, transferTimeoutMillis_)) return -1;
  }
}

void TcpSocket::Close() { CloseSocket(handle_); }

void TcpSocket::Finish(uint32_t drainMillis) {
  if (handle_ == kNoHandle) return;
  EndSending();
  const uint32_t start = TickCount();
  char dropped[4096];
  for (;;) {
    const int got = recv(SocketOf(handle_), dropped, sizeof dropped, 0);
    if (got == 0) break;  // the peer has read to the end of the stream and closed
    if (got > 0) continue;
    if (WSAGetLastError() != WSAEWOULDBLOCK) break;
    const uint32_t spent = TickCount() - start;
    if (spent >= drainMillis || !WaitFor(SocketOf(handle_), false, drainMillis - spent)) break;
  }
  Close();
}

void TcpSocket::Abort() {
  if (handle_ != kNoHandle) {
    linger reset{1, 0};
    setsockopt(SocketOf(handle_), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&reset), sizeof reset);
    Close();
  }
}

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(int port, const char* address) {
  Close();
  if (!Started()) return false;
  handle_ = NewSocket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (handle_ == kNoHandle) return false;
  const SOCKET s = SocketOf(handle_);
  // Windows lets another socket take a port in use when SO_REUSEADDR is set; this one is the
  // port's alone.
  const BOOL on = TRUE;
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(static_cast<u_short>(port));
  if (inet_pton(AF_INET, address, &bound.sin_addr) != 1) {
    SetLastError(kWsaInvalidArgument);
    Close();
    return false;
  }
  int length = sizeof bound;
  if (bind(s, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 || listen(s, 16) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    SetLastError(WSAGetLastError());
    Close();
    return false;
  }
  port_ = ntohs(bound.sin_port);
  return true;
}

bool TcpListener::Accept(TcpSocket& connection, uint32_t timeoutMillis) {
  if (!WaitFor(SocketOf(handle_), false, timeoutMillis)) return false;
  const SOCKET s = accept(SocketOf(handle_), nullptr, nullptr);
  if (s == INVALID_SOCKET) {
    SetLastError(WSAGetLastError());
    return false;
  }
  // An accepted socket takes the listener's non-blocking mode; it is inheritable unless told.
  SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  connection.Close();
  connection.handle_ = static_cast<NativeHandle>(s);
  return true;
}

void TcpListener::Close() { CloseSocket(handle_); }

bool StartSockets() { return Started(); }

}  // namespace platform
