/*
 * Brings up a private dovecot and postfix pair for the mail tests and takes it down again. The
 * constructor starts dovecot first, since postfix's configuration points at sockets in dovecot's
 * run folder for both authentication and delivery. Each start makes its folders, fills
 * configuration templates with free ports, launches the server and polls the ports until they
 * answer, retrying with new ports if they do not. When a step fails, failure_ keeps the reason and
 * started_ stays false.
 */
#include "tests/support/mail_servers.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/clock.h"
#include "platform/socket.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 5;                  // a free port taken by someone else is retried
constexpr uint32_t kStartWaitMillis = 10000;  // for a server to take connections
const char* const kDovecotProgram = "/usr/sbin/dovecot";
const char* const kPostfixMasterProgram = "/usr/lib/postfix/sbin/master";
// Readable by everyone: the servers' workers run as their own users.
constexpr fs::perms kOpenFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;

// A port free at this moment; the server binds it right after (a lost race is retried).
int FreePort() {
  // Listening on port 0 lets the system choose an unused port. The listener goes at return, which
  // leaves the port to the server. The result is 0 when no port could be had.
  platform::TcpListener listener;
  return listener.Listen(0) ? listener.port() : 0;
}

// A bare connect is the whole check: nothing is sent or read, and the socket goes at return.
bool Accepts(int port) {
  platform::TcpSocket socket;
  socket.SetTimeouts(500, 500);
  return socket.Connect("127.0.0.1", port);
}

// Waits until every port takes connections; false when the server ended or took too long.
bool WaitUntilServing(ServerProcess& server, const std::vector<int>& ports) {
  // Taken once, so the limit covers the whole list of ports and does not begin anew for each.
  const uint32_t start = platform::TickCount();
  for (const int port : ports) {
    while (!Accepts(port)) {
      // A server that ended, for instance because its port was taken, is noticed here at once, so
      // the next attempt need not wait for the full limit.
      if (!server.Running() || platform::TickCount() - start > kStartWaitMillis) return false;
      platform::SleepMillis(20);
    }
  }
  return true;
}

// Gives false when the user or the group does not exist on this machine. Handing a folder to
// another user is a right of root, which the constructor has checked before.
bool ChangeOwner(const fs::path& path, const char* user, const char* groupName) {
  const passwd* account = getpwnam(user);
  const struct group* team = getgrnam(groupName);
  return account != nullptr && team != nullptr && chown(path.c_str(), account->pw_uid, team->gr_gid) == 0;
}

// The mode is set in a step of its own because creation is subject to the process's umask. That
// call also overwrites the error of the creation, but a folder that could not be made fails there
// again. Only the last folder of the path gets the mode and owner; parents made along the way keep
// the defaults, so a parent that matters needs its own call first.
bool MakeFolder(const fs::path& path, fs::perms mode, const char* user, const char* group) {
  std::error_code error;
  fs::create_directories(path, error);
  fs::permissions(path, mode, error);
  return !error && ChangeOwner(path, user, group);
}

// `text` with every "{name}" replaced by its value.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  // The search goes on behind the inserted value, so a value that contains its own key cannot loop
  // for ever. The key includes both braces: "port = {pop3}" changes, while a block opening such as
  // "passdb {" is left alone.
  for (const auto& [name, value] : values) {
    const std::string key = "{" + name + "}";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

const char kDovecotConfiguration[] = R"(base_dir = {dir}/run
state_dir = {dir}/state
instance_name = qv3test
log_path = {dir}/dovecot.log
protocols = pop3 imap lmtp
listen = 127.0.0.1
ssl = no
disable_plaintext_auth = no
auth_mechanisms = plain login
# A wrong password is refused at once: no failure delay, and no growing penalty per client.
auth_failure_delay = 0
auth_username_format = %Ln
mail_location = maildir:{dir}/mail/%n
passdb {
  driver = passwd-file
  args = scheme=PLAIN {dir}/passwd
}
userdb {
  driver = static
  args = uid={uid} gid={gid} home={dir}/mail/%n
}
service pop3-login {
  inet_listener pop3 {
    port = {pop3}
  }
  inet_listener pop3s {
    port = 0
  }
}
service imap-login {
  inet_listener imap {
    port = {imap}
  }
  inet_listener imaps {
    port = 0
  }
}
service lmtp {
  unix_listener lmtp-postfix {
    mode = 0666
  }
}
service anvil {
  unix_listener anvil-auth-penalty {
    mode = 0
  }
}
service auth {
  unix_listener auth-postfix {
    mode = 0666
  }
}
)";

// Every recipient is rewritten to the test account, so any accepted mail reaches its mailbox.
const char kPostfixMain[] = R"(compatibility_level = 3.6
queue_directory = {dir}/queue
data_directory = {dir}/data
maillog_file_prefixes = {dir}
maillog_file = {dir}/postfix.log
mail_owner = postfix
setgid_group = postdrop
myhostname = mail.{domain}
mydomain = {domain}
myorigin = {domain}
mydestination = {domain}
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
mynetworks = 127.0.0.0/8
virtual_alias_maps = static:{address}
local_transport = lmtp:unix:{dovecotRun}/lmtp-postfix
local_recipient_maps =
alias_maps =
alias_database =
smtpd_sasl_auth_enable = yes
smtpd_sasl_type = dovecot
smtpd_sasl_path = {dovecotRun}/auth-postfix
smtpd_tls_security_level = none
smtpd_tls_auth_only = no
smtpd_relay_restrictions = permit_sasl_authenticated, reject_unauth_destination
smtpd_peername_lookup = no
smtp_dns_support_level = disabled
# Long lines reach the mailbox whole, as they were sent.
lmtp_line_length_limit = 0
biff = no
)";

// Only the services a delivery by LMTP needs, none of them chrooted.
const char kPostfixMaster[] = R"(127.0.0.1:{smtp} inet n - n - - smtpd
cleanup   unix  n - n -   0 cleanup
qmgr      unix  n - n 300 1 qmgr
rewrite   unix  - - n -   - trivial-rewrite
bounce    unix  - - n -   0 bounce
defer     unix  - - n -   0 bounce
trace     unix  - - n -   0 bounce
verify    unix  - - n -   1 verify
proxymap  unix  - - n -   - proxymap
error     unix  - - n -   - error
retry     unix  - - n -   - error
discard   unix  - - n -   - discard
lmtp      unix  - - n -   - lmtp
anvil     unix  - - n -   1 anvil
scache    unix  - - n -   1 scache
postlog   unix-dgram n - n - 1 postlogd
)";

// The folders postfix's own set-up would make, with the owners and modes it checks.
bool MakePostfixQueue(const fs::path& queue) {
  // Expects the queue folder itself to exist already with its own mode, as StartPostfix arranges.
  const fs::perms privateMode = fs::perms::owner_all;
  for (const char* name :
       {"active", "bounce", "corrupt", "defer", "deferred", "flush", "hold", "incoming", "private", "saved", "trace"}) {
    if (!MakeFolder(queue / name, privateMode, "postfix", "root")) return false;
  }
  using p = fs::perms;
  // Modes 0730 and 0710: members of postdrop can add mail to maildrop and reach the sockets in
  // public, but cannot list either folder.
  return MakeFolder(queue / "maildrop", p::owner_all | p::group_write | p::group_exec, "postfix", "postdrop") &&
         MakeFolder(queue / "public", p::owner_all | p::group_exec, "postfix", "postdrop") &&
         MakeFolder(queue / "pid", kOpenFolder, "root", "root");
}

// postfix reads a main.cf changed within the last second again and again until it settles, so
// a fresh one is dated back.
void WriteSettledFile(const std::string& path, const std::string& text) {
  // The write has to come first, as it sets the file's time anew. A failure to date it back is
  // ignored, since the content is in place all the same.
  WriteFileBytes(path, text);
  std::error_code ignored;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(1), ignored);
}

}  // namespace

MailServers::MailServers() {
  if (geteuid() != 0) {
    failure_ = "the mail servers need root: postfix's master runs as root";
    return;
  }
  // The && keeps postfix from starting without dovecot and leaves dovecot's reason in failure_.
  started_ = StartDovecot() && StartPostfix();
}

std::filesystem::path MailServers::folder() const { return folder_.path(); }

// Runs after a failed start too, so the calls below must cope with a server that never ran.
// folder_ is declared before both processes and is therefore destroyed after them.
MailServers::~MailServers() {
  // Both at once: dovecot takes a second to see its helpers go.
  postfix_.RequestStop();
  dovecot_.RequestStop();
  postfix_.Stop();
  dovecot_.Stop();
}

bool MailServers::StartDovecot() {
  const std::string dir = folder_ / "dovecot";
  // Making mail and state also creates the parent folder, which the files written below need.
  if (!MakeFolder(dir + "/mail", kOpenFolder, "nobody", "nogroup") ||
      !MakeFolder(dir + "/state", kOpenFolder, "root", "root")) {
    failure_ = "cannot make dovecot's folders";
    return false;
  }
  // The six colons leave the remaining passwd fields empty; user id, group id and home come from
  // the static userdb instead. A colon inside a password would end its field early.
  WriteFileBytes(dir + "/passwd", std::string(kUser) + ":{PLAIN}" + kPassword + "::::::\n" + kAwkwardUser + ":{PLAIN}" +
                                      kAwkwardPassword + "::::::\n");
  // The ids go into the configuration and must belong to the owner given to the mail folder above,
  // or deliveries could not be written there.
  const passwd* mailUser = getpwnam("nobody");
  if (mailUser == nullptr) {
    failure_ = "there is no user nobody to own the mail";
    return false;
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    pop3Port_ = FreePort();
    imapPort_ = FreePort();
    WriteFileBytes(dir + "/dovecot.conf", Fill(kDovecotConfiguration, {{"dir", dir},
                                                                       {"uid", std::to_string(mailUser->pw_uid)},
                                                                       {"gid", std::to_string(mailUser->pw_gid)},
                                                                       {"pop3", std::to_string(pop3Port_)},
                                                                       {"imap", std::to_string(imapPort_)}}));
    // A program that cannot be launched will not be helped by other ports, so this leaves the
    // loop, whereas a server that does not answer is stopped and tried again.
    if (!dovecot_.Start({kDovecotProgram, "-F", "-c", dir + "/dovecot.conf"}, dir + "/output.log")) break;
    if (WaitUntilServing(dovecot_, {pop3Port_, imapPort_})) return true;
    dovecot_.Stop();
  }
  failure_ = "dovecot did not start";
  return false;
}

bool MailServers::StartPostfix() {
  const std::string dir = folder_ / "postfix";
  if (!MakeFolder(dir, kOpenFolder, "root", "root") || !MakeFolder(dir + "/queue", kOpenFolder, "root", "root") ||
      !MakePostfixQueue(dir + "/queue") || !MakeFolder(dir + "/data", fs::perms::owner_all, "postfix", "postfix")) {
    failure_ = "cannot make postfix's folders";
    return false;
  }
  // Written once, as nothing in it depends on the port. The dovecotRun value must stay equal to
  // the base_dir in dovecot's configuration, where the two sockets are.
  WriteSettledFile(
      dir + "/main.cf",
      Fill(kPostfixMain,
           {{"dir", dir}, {"domain", kDomain}, {"address", Address()}, {"dovecotRun", folder_ / "dovecot/run"}}));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    smtpPort_ = FreePort();
    // The SMTP port stands in master.cf alone, so only this file is renewed for each attempt.
    WriteSettledFile(dir + "/master.cf", Fill(kPostfixMaster, {{"smtp", std::to_string(smtpPort_)}}));
    // -s keeps the master in the foreground as our own child.
    if (!postfix_.Start({kPostfixMasterProgram, "-s", "-c", dir}, dir + "/output.log")) break;
    if (WaitUntilServing(postfix_, {smtpPort_})) return true;
    postfix_.Stop();
  }
  failure_ = "postfix did not start";
  return false;
}
