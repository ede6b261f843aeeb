// Real mail servers on 127.0.0.1 for the mail probes' tests: dovecot (POP3 and IMAP, two
// passwd-file users, plain-text login without TLS) and postfix (SMTP with AUTH LOGIN through
// dovecot's authentication, no TLS, delivering by LMTP into the first user's dovecot mailbox).
// Each instance runs its own pair of servers from private configuration and state folders on
// free ports, and stops them by their own process ids when it goes. Needs root: postfix's
// master runs as root, and dovecot keeps the mail under an unprivileged user. A Windows test
// under wine has the same servers started for it by the server broker (server_broker.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#ifdef _WIN32
#include "tests/support/server_broker.h"
#else
#include "tests/support/server_process.h"
#endif

class MailServers {
 public:
  /// The account whose mailbox receives every mail postfix accepts, to any recipient.
  static constexpr const char* kUser = "tester";
  static constexpr const char* kPassword = "Qv3-pw!x7";
  static constexpr const char* kDomain = "qv3.test";
  /// A second account whose password holds what a command line or a script could mangle:
  /// blanks, a double quote, backslashes and a variable name. Its mail lands in the same
  /// mailbox.
  static constexpr const char* kAwkwardUser = "quoter";
  static constexpr const char* kAwkwardPassword = "se cr\"et \\ $smtp_server\\";

  /// Starts dovecot, then postfix (a tenth of a second or so; stopping takes about a second).
  /// Check `started()`.
  MailServers();
  ~MailServers();
  MailServers(const MailServers&) = delete;
  MailServers& operator=(const MailServers&) = delete;

  bool started() const { return started_; }
  /// The folder of the servers' configuration, state, logs and mailbox.
  std::filesystem::path folder() const;
  int smtpPort() const { return smtpPort_; }
  int pop3Port() const { return pop3Port_; }
  int imapPort() const { return imapPort_; }
  /// "tester@qv3.test".
  static std::string Address();

  /// Waits up to `millis` until at least `count` messages have been delivered, then returns
  /// all delivered messages, oldest first, as dovecot stores them (LF line ends, the
  /// delivery's own Return-Path and Received lines in front).
  std::vector<std::string> WaitForMessages(size_t count, uint32_t millis = 10000) const;
  /// Why the servers did not start, with both servers' logs, for a failure message.
  std::string Failure() const;

 private:
  std::vector<std::string> Messages() const;

#ifdef _WIN32
  BrokeredServers servers_;
#else
  bool StartDovecot();
  bool StartPostfix();

  TempDir folder_;
  ServerProcess dovecot_;
  ServerProcess postfix_;
#endif
  int smtpPort_ = 0;
  int pop3Port_ = 0;
  int imapPort_ = 0;
  bool started_ = false;
  std::string failure_;
};
