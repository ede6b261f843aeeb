// The IMAP dialogue (case IMAP): greeting, LOGIN and LOGOUT. The echo of LOGIN hides the
// account name and the password. Both go as atoms when they are, else as quoted strings.
#include <algorithm>
#include <string>
#include <string_view>

#include "probe/socket_probe.h"
#include "wire/result_codes.h"

namespace {

// Sends `command` and waits for its tagged reply `expected` in one chunk, or in the next one
// when the first began with an untagged "* " line.
bool TaggedStep(SocketProbe& probe, const std::string& command, const char* expected, char* buffer) {
  if (probe.Exchange(command.c_str(), buffer, SocketProbe::kReceiveCapacity, expected, false, Echo::kOn, false)) {
    return true;
  }
  return buffer[0] == '*' && buffer[1] == ' ' &&
         probe.Exchange(nullptr, buffer, SocketProbe::kReceiveCapacity, expected, false, Echo::kOn, false);
}

// `value` as IMAP reads an account name or password: as it stands when it is an atom, else
// as a quoted string, so that a blank, a quote or a backslash reaches the server as part of
// it.
std::string ImapString(std::string_view value) {
  constexpr std::string_view kAtomSpecials = "(){ %*\"\\]";
  const bool isAtom = !value.empty() && std::ranges::all_of(value, [&](unsigned char c) {
    return c > 0x20 && c < 0x7f && kAtomSpecials.find(static_cast<char>(c)) == std::string_view::npos;
  });
  if (isAtom) return std::string(value);
  std::string quoted = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

int SocketProbe::ImapDialogue(const ProbeOptions& o) {
  OpenedProbe opened(*this, kImap, o);
  if (opened.error() != 0) return opened.error();

  char buffer[kBufferSize];
  if (!Exchange(nullptr, buffer, kReceiveCapacity, "* ", false, Echo::kOn, false)) return kNoGreeting;
  if (!TaggedStep(*this, "1 LOGIN " + ImapString(o.user) + " " + ImapString(o.pass) + "\r\n", "1 OK ", buffer)) {
    return kAuthRefused;
  }
  if (!TaggedStep(*this, "2 LOGOUT\r\n", "2 OK ", buffer)) return kCloseNotAcknowledged;
  return kResultOk;
}
