// SocketProbe: the TCP client engine behind every network test. It opens one connection per
// probe, offers the shared step Exchange (send a command, wait for a reply line with an
// expected start, echo both directions as a transcript) and counts the bytes and the time
// spent sending and receiving. The dialogues live in one file each.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/socket.h"
#include "wire/case_table.h"
#include "wire/probe_options.h"

/// How Exchange echoes the text it sends.
enum class Echo {
  kOff,     // neither direction is echoed
  kOn,      // both directions, the sent copy masked after "pass " or "1 LOGIN "
  kHidden,  // the sent text shows as "****\r\n" alone; the reply as received
};

class SocketProbe {
 public:
  static constexpr int kBufferSize = 10240;
  static constexpr int kReceiveCapacity = kBufferSize - 1;

  explicit SocketProbe(bool verbose);

  ProbeKind kind = kZzz;
  bool verbose;
  int lastError = 0;
  ProbeOptions options;
  std::string transcript;
  // The time counters are in microseconds: a millisecond is several per cent of a short
  // transfer on a fast link.
  uint32_t bytesSent = 0;
  uint64_t sendMicros = 0;
  uint32_t bytesReceived = 0;
  uint64_t receiveMicros = 0;

  /// Where echoed text goes when it is not captured; the console's standard error by default.
  void SetOutput(std::function<void(std::string_view)> output) { output_ = std::move(output); }
  /// Limits for connecting and for each send or receive (see platform::TcpSocket).
  void SetTimeouts(uint32_t connectMillis, uint32_t transferMillis) {
    socket_.SetTimeouts(connectMillis, transferMillis);
  }

  /// Empties the transcript and resets the counters for a new connection.
  bool Prepare();
  /// Sets the four byte and time counters to 0.
  void ResetCounters() {
    bytesSent = bytesReceived = 0;
    sendMicros = receiveMicros = 0;
  }
  /// Connects to host and port; the outcome is left in platform::LastError().
  bool ConnectTo(const char* host, int port);
  /// One blocking send of the whole buffer, timed: the count, or -1.
  int TimedSend(const void* bytes, int length);
  /// Sends `sendText` (when given), then receives into `receiveBuffer` (at most `capacity`
  /// bytes a time) until a line of one chunk begins with `expectedPrefix` (letter case
  /// ignored): once, or while `repeat` is set. True when such a line arrived. Afterwards the
  /// buffer holds the first line of the last chunk.
  bool Exchange(const char* sendText, char* receiveBuffer, int capacity, const char* expectedPrefix, bool repeat,
                Echo echo, bool capture);
  /// The sending half of Exchange: echoes `sendText` as `echo` asks, pauses, sends it, every
  /// byte of it (NULs too). False with `lastError` set when the send failed.
  bool SendCommand(std::string_view sendText, Echo echo, bool capture);
  /// One receive cycle of Exchange: pauses, receives at most `capacity` bytes into
  /// `receiveBuffer` (zero-terminated) and echoes them as `echo` asks. The count, 0 when the
  /// peer closed, or -1 with `lastError` set.
  int ReceiveChunk(char* receiveBuffer, int capacity, Echo echo, bool capture);
  /// One timed receive into `buffer`, added to the counters (1 µs minimum) when it did
  /// not fail: the count, 0 when the peer closed, or -1.
  int TimedReceive(char* buffer, int capacity);

  /// The probes, each on the given options or the probe's own: the result code. In SMTP,
  /// POP3, IMAP, HTTP and TRTR a step whose reply did not come within the time limit gives
  /// the time-out (10060) rather than the step's refusal code: the server was silent, it
  /// refused nothing. A GETF that fetched nothing gives 0 whatever the reason.
  int TestSmtp(const ProbeOptions* given = nullptr);
  int TestPop3(const ProbeOptions* given = nullptr);
  int TestImap(const ProbeOptions* given = nullptr);
  int TestHttp(const ProbeOptions* given = nullptr);
  int FetchFile(const ProbeOptions* given = nullptr);
  int TestUpload(const ProbeOptions* given = nullptr);
  int TestDownload(const ProbeOptions* given = nullptr);

  /// Writes text to the output (never captured).
  void Write(std::string_view text) const { output_(text); }

 private:
  friend class OpenedProbe;

  void EchoPiece(std::string_view direction, std::string_view text, bool capture);

  // The dialogues behind the probes that wait for replies, each in the file of its case.
  int SmtpDialogue(const ProbeOptions& o);
  int Pop3Dialogue(const ProbeOptions& o);
  int ImapDialogue(const ProbeOptions& o);
  int HttpDialogue(const ProbeOptions& o);
  int DownloadDialogue(const ProbeOptions& o);
  // A dialogue's result `code`, or the time-out when the step that ended it timed out.
  int Finished(int code) const;

  platform::TcpSocket socket_;
  std::function<void(std::string_view)> output_;
};

/// The opening and closing every probe shares: sets the kind, prepares and connects, and
/// closes the connection when it goes out of scope, whatever path the dialogue took.
class OpenedProbe {
 public:
  OpenedProbe(SocketProbe& probe, ProbeKind kind, const ProbeOptions& options);
  ~OpenedProbe();
  OpenedProbe(const OpenedProbe&) = delete;
  OpenedProbe& operator=(const OpenedProbe&) = delete;

  /// 0 when the dialogue may go on; otherwise the socket error that is the probe's result.
  int error() const { return error_; }

 private:
  SocketProbe& probe_;
  int error_ = 0;
};

/// The options a probe operation uses: the given record, or the probe's own.
inline const ProbeOptions& OptionsOf(const SocketProbe& probe, const ProbeOptions* given) {
  return given != nullptr ? *given : probe.options;
}

/// The microseconds from clock reading t0 to t1 as the counters take them: a span too short
/// to measure counts as 1 µs.
inline uint64_t ElapsedMicros(uint64_t t0, uint64_t t1) { return t1 > t0 ? t1 - t0 : 1u; }

/// True when a last-error code lets a dialogue go on (0, or "would block" left by a connect).
inline bool IsBenignError(int code) { return code == 0 || code == 10035; }
