// The IMAP dialogue (case IMAP): greeting, LOGIN and LOGOUT. The echo of LOGIN hides the
// account name and the password.
#include <string>

#include "probe/result_codes.h"
#include "probe/socket_probe.h"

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

}  // namespace

int SocketProbe::TestImap(const ProbeOptions* given) {
  const ProbeOptions& o = OptionsOf(*this, given);
  OpenedProbe opened(*this, kImap, o);
  if (opened.error() != 0) return opened.error();

  char buffer[kBufferSize];
  if (!Exchange(nullptr, buffer, kReceiveCapacity, "* ", false, Echo::kOn, false)) return kNoGreeting;
  // The account name and password go as they stand, unquoted.
  if (!TaggedStep(*this, std::string("1 LOGIN ") + o.user + " " + o.pass + "\r\n", "1 OK ", buffer)) {
    return kAuthRefused;
  }
  if (!TaggedStep(*this, "2 LOGOUT\r\n", "2 OK ", buffer)) return kCloseNotAcknowledged;
  return kResultOk;
}
