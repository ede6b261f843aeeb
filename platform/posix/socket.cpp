// TcpSocket on POSIX sockets: a non-blocking descriptor waited on with poll(), so that every
// wait has a limit.
#include "platform/socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/clock.h"
#include "platform/error_codes.h"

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
      return SocketErrorFromErrno(errno);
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
      SetLastError(SocketErrorFromErrno(errno));
      return false;
    }
  }
  SetLastError(kWsaTimedOut);
  return false;
}

// One connection attempt to one resolved address; the descriptor, or -1 with LastError set.
int ConnectOne(const addrinfo& address, uint32_t timeoutMillis) {
  const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) {
    SetLastError(SocketErrorFromErrno(errno));
    return -1;
  }
  if (connect(fd, address.ai_addr, address.ai_addrlen) != 0) {
    if (errno != EINPROGRESS) {
      SetLastError(SocketErrorFromErrno(errno));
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
      SetLastError(SocketErrorFromErrno(pending));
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
  for (const addrinfo* a = addresses; a != nullptr && fd_ < 0; a = a->ai_next) {
    const uint32_t spent = TickCount() - start;
    if (spent >= connectTimeoutMillis_) {
      SetLastError(kWsaTimedOut);
      break;
    }
    fd_ = ConnectOne(*a, connectTimeoutMillis_ - spent);
  }
  freeaddrinfo(addresses);
  if (fd_ < 0) return false;
  SetLastError(0);
  return true;
}

int TcpSocket::Send(const void* bytes, int length) {
  if (fd_ < 0) {
    SetLastError(kWsaNotConnected);
    return -1;
  }
  const char* next = static_cast<const char*>(bytes);
  int left = length;
  while (left > 0) {
    const ssize_t sent = send(fd_, next, static_cast<size_t>(left), MSG_NOSIGNAL);
    if (sent > 0) {
      next += sent;
      left -= static_cast<int>(sent);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitFor(fd_, POLLOUT, transferTimeoutMillis_)) return -1;
    } else if (errno != EINTR) {
      SetLastError(SocketErrorFromErrno(errno));
      return -1;
    }
  }
  return length;
}

int TcpSocket::Receive(void* buffer, int capacity) {
  if (fd_ < 0) {
    SetLastError(kWsaNotConnected);
    return -1;
  }
  for (;;) {
    const ssize_t got = recv(fd_, buffer, static_cast<size_t>(capacity), 0);
    if (got >= 0) return static_cast<int>(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitFor(fd_, POLLIN, transferTimeoutMillis_)) return -1;
    } else if (errno != EINTR) {
      SetLastError(SocketErrorFromErrno(errno));
      return -1;
    }
  }
}

void TcpSocket::Close() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

void TcpSocket::Abort() {
  if (fd_ >= 0) {
    linger reset{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    Close();
  }
}

TcpListener::~TcpListener() { Close(); }

bool TcpListener::Listen(int port) {
  Close();
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    SetLastError(SocketErrorFromErrno(errno));
    return false;
  }
  const int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  socklen_t length = sizeof address;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    SetLastError(SocketErrorFromErrno(errno));
    Close();
    return false;
  }
  port_ = ntohs(address.sin_port);
  return true;
}

bool TcpListener::Accept(TcpSocket& connection, uint32_t timeoutMillis) {
  if (!WaitFor(fd_, POLLIN, timeoutMillis)) return false;
  const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) {
    SetLastError(SocketErrorFromErrno(errno));
    return false;
  }
  connection.Close();
  connection.fd_ = fd;
  return true;
}

void TcpListener::Close() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
}

bool StartSockets() { return true; }

}  // namespace platform
