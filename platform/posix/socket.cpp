// TcpSocket on POSIX sockets: a non-blocking descriptor waited on with poll(), so that every
// wait has a limit. What the peer has acknowledged comes from the kernel's count of queued
// bytes (SIOCOUTQ: unsent and unacknowledged), which Linux keeps for every TCP socket.
#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/clock.h"
#include "platform/error_codes.h"
#include "platform/posix/errno_mapping.h"

namespace platform {
namespace {

int ResolverError(int gaiError) {
  switch (gaiError) {
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
    case EAI_SERVICE:
      return kWsaHostNotFound;
    case EAI_AGAIN:
      return kWsaTryAgain;
    case EAI_FAMILY:
      return kWsaAddressFamilyNotSupported;
    case EAI_MEMORY:
      return kWsaNoBufferSpace;
    case EAI_SYSTEM:
      return posix::SocketErrorFromErrno(errno);
    default:
      return kWsaNoRecovery;
  }
}

// Waits until `fd` is ready for `events`; false with LastError set on a time-out or error.
bool WaitFor(int fd, short events, uint32_t timeoutMillis) {
  const uint32_t start = TickCount();
  for (;;) {
    const uint32_t spent = TickCount() - start;
    if (spent >= timeoutMillis) break;
    pollfd p{fd, events, 0};
    const int ready = poll(&p, 1, static_cast<int>(timeoutMillis - spent));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) {
      SetLastError(posix::SocketErrorFromErrno(errno));
      return false;
    }
  }
  SetLastError(kWsaTimedOut);
  return false;
}

// The pause between two looks at the acknowledged count while waiting for delivery: short
// against the time waited so far, so that the end of a transfer is seen within a fraction of
// a per cent of its length, and never longer than a millisecond.
uint64_t DeliveryPollMicros(uint64_t waitedMicros) { return std::clamp<uint64_t>(waitedMicros / 256, 20, 1000); }

// Sleeps `micros` unless the connection breaks first: true when it did (reset under the
// sender), with LastError set. The peer's end of its stream is no break: it may read on.
bool BrokeWithin(int fd, uint64_t micros) {
  pollfd p{fd, 0, 0};  // POLLERR and POLLHUP are reported whatever is asked
  const timespec step{0, static_cast<long>(micros) * 1000L};
  if (ppoll(&p, 1, &step, nullptr) <= 0) return false;
  int pending = 0;
  socklen_t length = sizeof pending;
  if ((p.revents & POLLERR) != 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && pending != 0) {
    SetLastError(posix::SocketErrorFromErrno(pending));
    return true;
  }
  nanosleep(&step, nullptr);  // a hang-up is reported at once, every time
  return false;
}

// One connection attempt to one resolved address; the descriptor, or -1 with LastError set.
int ConnectOne(const addrinfo& address, uint32_t timeoutMillis) {
  const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) {
    SetLastError(posix::SocketErrorFromErrno(errno));
    return -1;
  }
  if (connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) {
      SetLastError(posix::SocketErrorFromErrno(errno));
      close(fd);
      return -1;
    }
    if (!WaitFor(fd, POLLOUT, timeoutMillis)) {
      close(fd);
      return -1;
    }
    int pending = 0;
    socklen_t length = sizeof pending;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) != 0) pending = errno;
    if (pending != 0) {
      SetLastError(posix::SocketErrorFromErrno(pending));
      close(fd);
      return -1;
    }
  }
  return fd;
}

}  // namespace

TcpSocket::~TcpSocket() { Close(); }

bool TcpSocket::Connect(const char* host, int port) {
  Close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* addresses = nullptr;
  // The port goes out as 16 bits, as the Windows socket address takes it.
  const std::string service = std::to_string(static_cast<uint16_t>(port));
  const int resolved = getaddrinfo(host, service.c_str(), &hints, &addresses);
  if (resolved != 0) {
    SetLastError(ResolverError(resolved));
    return false;
  }
  // The time limit covers the whole attempt, over all addresses of the name.
  const uint32_t start = TickCount();
  for (const addrinfo* a = addresses; a != nullptr && handle_ < 0; a = a->ai_next) {
    const uint32_t spent = TickCount() - start;
    if (spent >= connectTimeoutMillis_) {
      SetLastError(kWsaTimedOut);
      break;
    }
    handle_ = ConnectOne(*a, connectTimeoutMillis_ - spent);
  }
  freeaddrinfo(addresses);
  if (handle_ < 0) return false;
  sentBytes_ = 0;
  sendingEnded_ = false;
  SetLastError(0);
  return true;
}

int TcpSocket::Send(const void* bytes, int length) {
  if (handle_ < 0) {
    SetLastError(kWsaNotConnected);
    return -1;
  }
  const char* next = static_cast<const char*>(bytes);
  int left = length;
  while (left > 0) {
    const ssize_t sent = send(handle_, next, static_cast<size_t>(left), MSG_NOSIGNAL);
    if (sent > 0) {
      sentBytes_ += static_cast<uint64_t>(sent);
      next += sent;
      left -= static_cast<int>(sent);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitFor(handle_, POLLOUT, transferTimeoutMillis_)) return -1;
    } else if (errno != EINTR) {
      SetLastError(posix::SocketErrorFromErrno(errno));
      return -1;
    }
  }
  return length;
}

void TcpSocket::EndSending() {
  if (handle_ < 0 || sendingEnded_) return;
  shutdown(handle_, SHUT_WR);
  sendingEnded_ = true;
}

uint64_t TcpSocket::AcknowledgedBytes() const {
  int queued = 0;
  if (handle_ < 0 || ioctl(handle_, SIOCOUTQ, &queued) != 0 || queued < 0) return 0;
  // The end of the stream takes one place in the queue until the peer acknowledges it.
  const uint64_t unacknowledged = static_cast<uint64_t>(queued) - (sendingEnded_ && queued > 0 ? 1 : 0);
  return sentBytes_ - std::min(sentBytes_, unacknowledged);
}

bool TcpSocket::WaitUntilDelivered() {
  if (handle_ < 0) {
    SetLastError(kWsaNotConnected);
    return false;
  }
  const uint64_t start = MonotonicMicros();
  const uint64_t limit = uint64_t{transferTimeoutMillis_} * 1000u;
  uint64_t acknowledged = AcknowledgedBytes();
  uint64_t progressed = start;
  while (acknowledged < sentBytes_) {
    const uint64_t now = MonotonicMicros();
    if (now - progressed >= limit) {
      SetLastError(kWsaTimedOut);
      return false;
    }
    if (BrokeWithin(handle_, DeliveryPollMicros(now - start))) return false;
    const uint64_t seen = AcknowledgedBytes();
    if (seen > acknowledged) {
      acknowledged = seen;
      progressed = MonotonicMicros();
    }
  }
  return true;
}

uint64_t TcpSocket::PendingBytes() const {
  int waiting = 0;
  if (handle_ < 0 || ioctl(handle_, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<uint64_t>(waiting);
}

int TcpSocket::Receive(void* buffer, int capacity) {
  if (handle_ < 0) {
    SetLastError(kWsaNotConnected);
    return -1;
  }
  for (;;) {
    const ssize_t got = recv(handle_, buffer, static_cast<size_t>(capacity), 0);
    if (got >= 0) return static_cast<int>(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitFor(handle_, POLLIN, transferTimeoutMillis_)) return -1;
    } else if (errno != EINTR) {
      SetLastError(posix::SocketErrorFromErrno(errno));
      return -1;
    }
  }
}

void TcpSocket::Close() {
  if (handle_ >= 0) {
    close(handle_);
    handle_ = kNoHandle;
  }
}

void TcpSocket::Finish(uint32_t drainMillis) {
  if (handle_ < 0) return;
  EndSending();
  const uint32_t start = TickCount();
  char dropped[4096];
  for (;;) {
    const ssize_t got = recv(handle_, dropped, sizeof dropped, 0);
    if (got == 0) break;  // the peer has read to the end of the stream and closed
    if (got > 0 || errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    const uint32_t spent = TickCount() - start;
    if (spent >= drainMillis || !WaitFor(handle_, POLLIN, drainMillis - spent)) break;
  }
  Close();
}

void TcpSocket::Abort() {
  if (handle_ >= 0) {
    linger reset{1, 0};
    setsockopt(handle_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    Close();
  }
}

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(int port, const char* address) {
  Close();
  handle_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (handle_ < 0) {
    SetLastError(posix::SocketErrorFromErrno(errno));
    return false;
  }
  const int on = 1;
  setsockopt(handle_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address, &bound.sin_addr) != 1) {
    SetLastError(kWsaInvalidArgument);
    Close();
    return false;
  }
  socklen_t length = sizeof bound;
  if (bind(handle_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 || listen(handle_, 16) != 0 ||
      getsockname(handle_, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    SetLastError(posix::SocketErrorFromErrno(errno));
    Close();
    return false;
  }
  port_ = ntohs(bound.sin_port);
  return true;
}

bool TcpListener::Accept(TcpSocket& connection, uint32_t timeoutMillis) {
  if (!WaitFor(handle_, POLLIN, timeoutMillis)) return false;
  const int fd = accept4(handle_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    SetLastError(posix::SocketErrorFromErrno(errno));
    return false;
  }
  connection.Close();
  connection.handle_ = fd;
  connection.sentBytes_ = 0;
  connection.sendingEnded_ = false;
  return true;
}

void TcpListener::Close() {
  if (handle_ >= 0) {
    close(handle_);
    handle_ = kNoHandle;
  }
}

bool StartSockets() { return true; }

}  // namespace platform
