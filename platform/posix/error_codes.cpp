// errno to Windows numbering, and the thread's last error.
#include "platform/error_codes.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/posix/errno_mapping.h"

namespace platform {
namespace {

// Two tables turn errno values into Windows numbers, and Lookup scans them from the front, falling
// back to a general code. SystemErrorMessage reads the file table the other way, from a code to an
// errno whose text the C library supplies. The last error is separate state, one per thread: the
// translations do not set it, so a failing operation has to pass its code to SetLastError.
thread_local int lastError = 0;

struct Mapping {
  int errnoValue;
  int code;
};

// Windows Sockets numbers follow the BSD errno names (WSAE... = 10000 + BSD number).
constexpr Mapping kSocketErrors[] = {
    {EINTR, 10004},           {EBADF, 10009},           {EACCES, 10013},        {EPERM, 10013},
    {EFAULT, 10014},          {EINVAL, 10022},          {EMFILE, 10024},        {ENFILE, 10024},
    {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},     {EALREADY, 10037},      {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},        {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},      {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},
    {ENETUNREACH, 10051},     {ENETRESET, 10052},       {ECONNABORTED, 10053},  {ECONNRESET, 10054},
    {EPIPE, 10054},           {ENOBUFS, 10055},         {ENOMEM, 10055},        {EISCONN, 10056},
    {ENOTCONN, 10057},        {ESHUTDOWN, 10058},       {ETOOMANYREFS, 10059},  {ETIMEDOUT, 10060},
    {ECONNREFUSED, 10061},    {ELOOP, 10062},           {ENAMETOOLONG, 10063},  {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},
};

// Order matters in both directions, as the first matching row wins. ENOENT gives 3 from the first
// row, while the last row is reached only when code 2 is looked up for its message. Code 5 has
// three rows and takes the text of EACCES.
constexpr Mapping kSystemErrors[] = {
    {ENOENT, kErrorPathNotFound},
    {ENOTDIR, kErrorPathNotFound},
    {EACCES, kErrorAccessDenied},
    {EPERM, kErrorAccessDenied},
    {EISDIR, kErrorAccessDenied},
    {EMFILE, kErrorTooManyOpenFiles},
    {ENFILE, kErrorTooManyOpenFiles},
    {ENOMEM, kErrorNotEnoughMemory},
    {EROFS, kErrorWriteProtect},
    {EEXIST, kErrorFileExists},
    {ENOSPC, kErrorDiskFull},
    {EDQUOT, kErrorDiskFull},
    {ENAMETOOLONG, kErrorFilenameTooLong},
    {EFBIG, kErrorFileTooLarge},
    {EIO, kErrorIoDevice},
    {EBADF, kErrorInvalidHandle},
    {EINVAL, kErrorInvalidParameter},
    {EPIPE, kErrorBrokenPipe},
    {ENOEXEC, kErrorBadExeFormat},
    {ECANCELED, kErrorOperationAborted},
    {ENOENT, kErrorFileNotFound},  // for the way back from a code to a message only
};

template <std::size_t N>
int Lookup(const Mapping (&table)[N], int errnoValue, int fallback) {
  for (const Mapping& m : table) {
    if (m.errnoValue == errnoValue) return m.code;
  }
  return fallback;
}

// strerror_r comes in two forms: the XSI one answers 0 and fills the buffer, the GNU one
// answers the text.
[[maybe_unused]] const char* MessageOf(int result, const char* buffer) { return result == 0 ? buffer : ""; }
// The return type of strerror_r picks the overload at compile time, leaving the other one unused.
// The GNU form may return a fixed text without touching the buffer, so its result must be used.
[[maybe_unused]] const char* MessageOf(const char* result, const char*) { return result; }

}  // namespace

int posix::SocketErrorFromErrno(int errnoValue) { return Lookup(kSocketErrors, errnoValue, kWsaSystemCallFailure); }

// The fallback, 31, has no row in the table, so SystemErrorMessage answers it with an empty text.
int posix::SystemErrorFromErrno(int errnoValue) { return Lookup(kSystemErrors, errnoValue, kErrorGenFailure); }

std::string SystemErrorMessage(int code) {
  for (const Mapping& m : kSystemErrors) {
    if (m.code != code) continue;
    char buffer[256] = {};
    // Copied into a string at once, because the text may lie in the local buffer.
    const std::string message = MessageOf(strerror_r(m.errnoValue, buffer, sizeof buffer), buffer);
    return message.empty() ? message : message + "\r\n";
  }
  return {};
}

// Reading does not clear the value; it stays until the same thread sets another, and starts at 0.
int LastError() { return lastError; }
void SetLastError(int code) { lastError = code; }

}  // namespace platform
