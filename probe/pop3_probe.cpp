// The POP3 dialogue (case POP3): greeting, user and pass, the UIDL listing, message 1 and
// QUIT. The password, the listing and the message stay out of the transcript; skip lines
// stand for the last two.
#include <string>
#include <string_view>

#include "platform/error_codes.h"
#include "probe/exchange_text.h"
#include "probe/socket_probe.h"
#include "wire/result_codes.h"

namespace {

// Keeps the last bytes of a multi-line reply across chunks and tells when they hold its end
// line, "." alone (RFC 1939: a line of the content that begins with "." arrives as "..").
class EndLineWatch {
 public:
  bool Arrived(std::string_view chunk) {
    tail_.append(chunk);
    const bool found = tail_.find("\n.\r\n") != std::string::npos || tail_.find("\n.\n") != std::string::npos;
    if (tail_.size() > kKeep) tail_.erase(0, tail_.size() - kKeep);
    return found;
  }

 private:
  static constexpr size_t kKeep = 3;  // "\n." and a CR may stand before the next chunk's LF
  std::string tail_;
};

// Reads a multi-line reply silently until its end line, `received` being what has arrived of
// it already. False when the connection ended or failed first.
bool ReadToEndLine(SocketProbe& probe, std::string_view received, char* buffer) {
  EndLineWatch watch;
  if (watch.Arrived(received)) return true;
  for (;;) {
    const int count = probe.ReceiveChunk(buffer, SocketProbe::kReceiveCapacity, Echo::kOff, false);
    if (count <= 0) return false;
    if (watch.Arrived(std::string_view(buffer, static_cast<size_t>(count)))) return true;
  }
}

// Sends `command` (none for the greeting) and receives one chunk: true when a line of it is a
// "+OK" status line, bare or followed by a blank.
bool StatusStep(SocketProbe& probe, const char* command, char* buffer, Echo echo) {
  probe.lastError = 0;
  if (command != nullptr && !probe.SendCommand(command, echo, false)) return false;
  return probe.ReceiveChunk(buffer, SocketProbe::kReceiveCapacity, echo, false) > 0 && MatchStatusLine(buffer, "+OK");
}

}  // namespace

int SocketProbe::Pop3Dialogue(const ProbeOptions& o) {
  OpenedProbe opened(*this, kPop3, o);
  if (opened.error() != 0) return opened.error();
  const std::string name = CaseName(kind);

  char buffer[kBufferSize];
  if (!StatusStep(*this, nullptr, buffer, Echo::kOn)) return kNoGreeting;
  if (!IsBenignError(platform::LastError())) return platform::LastError();
  if (!StatusStep(*this, (std::string("user ") + o.user + "\r\n").c_str(), buffer, Echo::kOn)) return kUserRefused;
  if (!StatusStep(*this, (std::string("pass ") + o.pass + "\r\n").c_str(), buffer, Echo::kOn)) {
    return kPasswordRefused;
  }

  Write(name + "> UIDL\r\n");
  lastError = 0;
  if (!SendCommand("UIDL\r\n", Echo::kOff, false) || !ReadToEndLine(*this, {}, buffer)) return kUidlNotEnded;
  Write(name + "> ( skip... )\r\n" + name + "> .\r\n");

  lastError = 0;
  const bool sent = SendCommand("RETR 1\r\n", Echo::kOff, false);
  const int count = sent ? ReceiveChunk(buffer, kReceiveCapacity, Echo::kOff, false) : -1;
  // The chunk is kept whole: the status check cuts it into lines, and the message may end in it.
  const std::string first = count > 0 ? std::string(buffer, static_cast<size_t>(count)) : std::string();
  if (count <= 0 || !MatchStatusLine(buffer, "+OK")) {
    Write(name + "< RETR 1 FAILED\r\n");
    return kRetrRefused;
  }
  Write(name + "< +OK \r\n");
  ReadToEndLine(*this, first, buffer);
  Write(name + "< ( skip... )\r\n" + name + "< .\r\n");

  if (!StatusStep(*this, "QUIT\r\n", buffer, Echo::kOff)) return kCloseNotAcknowledged;
  return kResultOk;
}
