// The real servers of a Windows test under wine. nginx, postfix and dovecot are Linux
// programs that a Windows process cannot start and stop as its children, so the server broker,
// a Linux program that tools/setup.sh starts before the Windows tests, starts them for it with
// the support classes the Linux tests use, and stops them when the test's connection to it
// closes. The broker's port is in QV3_SERVER_BROKER.
//
// The broker's protocol, one request per connection: the kind ("nginx" or "mail"), a line
// feed, the byte count of nginx's server directives, a line feed and the directives; the
// answer "OK", the ports and the servers' folder, or "FAIL" and why, on one line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/socket.h"

/// The kinds of servers the broker starts.
inline constexpr const char* kBrokeredNginx = "nginx";
inline constexpr const char* kBrokeredMail = "mail";

class BrokeredServers {
 public:
  /// Has the broker start servers of `kind`; their ports in `ports`. False when there is no
  /// broker or the servers did not start, with the reason in failure().
  bool Start(const std::string& kind, const std::string& directives, std::vector<int>& ports);

  /// The servers' folder, as this system names it.
  const std::filesystem::path& folder() const { return folder_; }
  const std::string& failure() const { return failure_; }

 private:
  platform::TcpSocket connection_;  // the servers live as long as it is open
  std::filesystem::path folder_;
  std::string failure_;
};
