// Error numbers as the rest of the system reports them: Windows Sockets numbering for
// network errors and Windows system error codes for file errors, on every platform, so that
// a result line means the same wherever the probe ran.
#pragma once

#include <string>

namespace platform {

// Windows Sockets error numbers used by the system.
enum SocketError : int {
  kWsaInterrupted = 10004,
  kWsaAccessDenied = 10013,
  kWsaInvalidArgument = 10022,
  kWsaTooManySockets = 10024,
  kWsaWouldBlock = 10035,
  kWsaAddressFamilyNotSupported = 10047,
  kWsaAddressInUse = 10048,
  kWsaAddressNotAvailable = 10049,
  kWsaNetworkDown = 10050,
  kWsaNetworkUnreachable = 10051,
  kWsaConnectionAborted = 10053,
  kWsaConnectionReset = 10054,
  kWsaNoBufferSpace = 10055,
  kWsaNotConnected = 10057,
  kWsaTimedOut = 10060,
  kWsaConnectionRefused = 10061,
  kWsaHostDown = 10064,
  kWsaHostUnreachable = 10065,
  kWsaSystemCallFailure = 10107,  // fallback for an error without a closer equivalent
  kWsaHostNotFound = 11001,
  kWsaTryAgain = 11002,
  kWsaNoRecovery = 11003,
  kWsaNoData = 11004,
};

// Windows system error codes used for file, pipe and process operations.
enum SystemError : int {
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorTooManyOpenFiles = 4,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorNotEnoughMemory = 8,
  kErrorWriteProtect = 19,
  kErrorGenFailure = 31,  // fallback for an error without a closer equivalent
  kErrorFileExists = 80,
  kErrorInvalidParameter = 87,
  kErrorBrokenPipe = 109,  // the end of a pipe's data: every writer has closed it
  kErrorDiskFull = 112,
  kErrorBadExeFormat = 193,
  kErrorFilenameTooLong = 206,
  kErrorFileTooLarge = 223,  // more than a limit allows to be saved
  kErrorOperationAborted = 995,
  kErrorIoDevice = 1117,
};

/// The system's message for a Windows system error code, ending in CR LF as the system's
/// message texts do; an empty text for a code the system has no message for.
std::string SystemErrorMessage(int code);

/// The calling thread's last error code (GetLastError semantics): set by the failing
/// operation of this layer, in the numbering above.
int LastError();
void SetLastError(int code);

}  // namespace platform
