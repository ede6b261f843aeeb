// Inside the POSIX platform layer: errno values in the Windows numbering the layer reports.
#pragma once

namespace platform::posix {

/// The Windows Sockets number for an errno value; kWsaSystemCallFailure for any errno the
/// table does not know.
int SocketErrorFromErrno(int errnoValue);

/// The Windows system error code for an errno value of a file operation; kErrorGenFailure
/// for any errno the table does not know.
int SystemErrorFromErrno(int errnoValue);

}  // namespace platform::posix
