/*
 * Carries the conversation of a probe over one TCP connection and keeps its timing, echo and error
 * state. An OpenedProbe sets the kind, which prefixes every echoed piece, then clears the old
 * state and connects. Exchange builds a step from SendCommand and ReceiveChunk, which move bytes
 * through the timed calls that feed the counters. A failed step leaves its socket error in
 * `lastError`, from which Finished picks the final result code.
 */
#include "probe/socket_probe.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/error_codes.h"
#include "probe/exchange_text.h"
#include "wire/console_text.h"
#include "wire/result_codes.h"

namespace {

constexpr uint32_t kPauseMillis = 100;

}  // namespace

SocketProbe::SocketProbe(bool verboseOutput)
    : verbose(verboseOutput), output_([](std::string_view text) { WriteConsoleText(stderr, text); }) {}

bool SocketProbe::Prepare() {
  transcript.clear();
  ResetCounters();
  socket_.Close();
  return true;
}

bool SocketProbe::ConnectTo(const char* host, int port) { return socket_.Connect(host, port); }

int SocketProbe::TimedSend(const void* bytes, int length) {
  const uint64_t t0 = platform::MonotonicMicros();
  const int sent = socket_.Send(bytes, length);
  const uint64_t t1 = platform::MonotonicMicros();
  // A failed call adds neither bytes nor time, so the rate rests on completed sends alone.
  if (sent >= 0) {
    bytesSent += static_cast<uint32_t>(sent);
    sendMicros += ElapsedMicros(t0, t1);
  }
  return sent;
}

int SocketProbe::TimedReceive(char* buffer, int capacity) {
  const uint64_t t0 = platform::MonotonicMicros();
  const int received = socket_.Receive(buffer, capacity);
  const uint64_t t1 = platform::MonotonicMicros();
  if (received >= 0) {
    bytesReceived += static_cast<uint32_t>(received);
    receiveMicros += ElapsedMicros(t0, t1);
  }
  return received;
}

void SocketProbe::EchoPiece(std::string_view direction, std::string_view text, bool capture) {
  if (capture) {
    transcript.append(CaseName(kind)).append(direction).append(text);
  } else {
    output_(CaseName(kind));
    output_(direction);
    output_(text);
  }
}

bool SocketProbe::SendCommand(std::string_view text, Echo echo, bool capture) {
  if (echo == Echo::kOn) EchoPiece("> ", MaskEcho(text), capture);
  if (echo == Echo::kHidden) EchoPiece("> ", "****\r\n", capture);
  // The pause lies outside the timed send and so never lowers the measured speed. The echo comes
  // before both, so a command whose send fails still shows in the transcript.
  platform::SleepMillis(kPauseMillis);
  if (TimedSend(text.data(), static_cast<int>(text.size())) >= 0) return true;
  lastError = platform::LastError();
  return false;
}

int SocketProbe::ReceiveChunk(char* receiveBuffer, int capacity, Echo echo, bool capture) {
  platform::SleepMillis(kPauseMillis);
  // After a close or a failure the buffer thus reads as empty text, not as the previous reply.
  std::memset(receiveBuffer, 0, static_cast<size_t>(capacity));
  const int received = TimedReceive(receiveBuffer, capacity);
  if (received < 0) lastError = platform::LastError();
  if (received <= 0) return received;
  // Needs one byte beyond `capacity`, which is why callers pass 10239 for a buffer of 10240. The
  // echo below reads up to the first NUL.
  receiveBuffer[received] = '\0';
  if (echo != Echo::kOff) EchoPiece("< ", receiveBuffer, capture);
  return received;
}

bool SocketProbe::Exchange(const char* sendText, char* receiveBuffer, int capacity, const char* expectedPrefix,
                           bool repeat, Echo echo, bool capture) {
  lastError = 0;
  if (sendText != nullptr && !SendCommand(sendText, echo, capture)) return false;
  bool matched = false;
  do {
    if (ReceiveChunk(receiveBuffer, capacity, echo, capture) <= 0) break;
    // Each chunk is matched alone, as the next one overwrites it. Without an expected start
    // nothing matches: the result is false, and `repeat` then reads until the peer closes or a
    // receive fails.
    if (expectedPrefix != nullptr) matched = MatchReplyLine(receiveBuffer, expectedPrefix);
  } while (repeat && !matched);
  return matched;
}

int SocketProbe::Finished(int code) const {
  // Success is never replaced. A refusal code becomes the time-out only when `lastError` holds it;
  // Exchange clears that field first, so an earlier step's time-out does not linger.
  return code != kResultOk && lastError == platform::kWsaTimedOut ? lastError : code;
}

int SocketProbe::TestSmtp(const ProbeOptions* given) { return Finished(SmtpDialogue(OptionsOf(*this, given))); }
int SocketProbe::TestPop3(const ProbeOptions* given) { return Finished(Pop3Dialogue(OptionsOf(*this, given))); }
int SocketProbe::TestImap(const ProbeOptions* given) { return Finished(ImapDialogue(OptionsOf(*this, given))); }
int SocketProbe::TestHttp(const ProbeOptions* given) { return Finished(HttpDialogue(OptionsOf(*this, given))); }
int SocketProbe::TestDownload(const ProbeOptions* given) { return Finished(DownloadDialogue(OptionsOf(*this, given))); }

OpenedProbe::OpenedProbe(SocketProbe& probe, ProbeKind kind, const ProbeOptions& options) : probe_(probe) {
  probe_.kind = kind;
  // The outcome of connecting is read from the last-error code rather than from the return value,
  // so a code left by earlier work would pass for a failed connection.
  platform::SetLastError(0);
  if (probe_.Prepare()) probe_.ConnectTo(options.host, options.port);
  const int code = platform::LastError();
  if (!IsBenignError(code)) error_ = code;
}

OpenedProbe::~OpenedProbe() { probe_.socket_.Close(); }
