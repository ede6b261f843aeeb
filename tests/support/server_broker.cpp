// The server broker: starts nginx or the mail servers for each connection, on the request
// described in server_broker.h, and stops them when the connection closes. Prints the port it
// listens on, then serves until it is ended.
#include "tests/support/server_broker.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"

namespace {

constexpr uint32_t kRequestWaitMillis = 10000;
constexpr uint32_t kLifetimeMillis = 3600 * 1000;  // a test's servers at the most
constexpr size_t kMaxDirectives = 64 * 1024;

bool ReceiveExactly(platform::TcpSocket& connection, std::string& text, size_t count) {
  text.resize(count);
  for (size_t got = 0; got < count;) {
    const int n = connection.Receive(text.data() + got, static_cast<int>(count - got));
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

std::string ReceiveLine(platform::TcpSocket& connection) {
  std::string line;
  char c = 0;
  while (connection.Receive(&c, 1) == 1 && c != '\n') line += c;
  return line;
}

// The answer line for servers that started on `ports` in `folder`, or did not.
std::string Answer(bool started, const std::vector<int>& ports, const std::filesystem::path& folder,
                   const std::string& failure) {
  if (!started) return "FAIL " + failure;
  std::ostringstream line;
  line << "OK";
  for (const int port : ports) line << " " << port;
  line << " " << folder.string();
  return line.str();
}

void Serve(std::unique_ptr<platform::TcpSocket> connection) {
  connection->SetTimeouts(kRequestWaitMillis, kRequestWaitMillis);
  const std::string kind = ReceiveLine(*connection);
  const size_t length = std::strtoul(ReceiveLine(*connection).c_str(), nullptr, 10);
  std::string directives;
  if (length > kMaxDirectives || !ReceiveExactly(*connection, directives, length)) return;
  std::string answer;
  std::unique_ptr<NginxServer> nginx;
  std::unique_ptr<MailServers> mail;
  if (kind == kBrokeredNginx) {
    nginx = std::make_unique<NginxServer>(directives);
    answer = Answer(nginx->started(), {nginx->port()}, nginx->folder(), "nginx did not start: " + nginx->errorLog());
  } else if (kind == kBrokeredMail) {
    mail = std::make_unique<MailServers>();
    answer = Answer(mail->started(), {mail->smtpPort(), mail->pop3Port(), mail->imapPort()}, mail->folder(),
                    mail->Failure());
  } else {
    answer = "FAIL no such kind of servers: " + kind;
  }
  // One line, whatever the logs of a failure hold.
  for (char& c : answer) c = c == '\n' || c == '\r' ? ' ' : c;
  answer += "\n";
  connection->Send(answer.data(), static_cast<int>(answer.size()));
  // The servers live until the test closes its end.
  connection->SetTimeouts(kRequestWaitMillis, kLifetimeMillis);
  char ignored[256];
  while (connection->Receive(ignored, sizeof ignored) > 0) {
  }
}

}  // namespace

int main() {
  platform::TcpListener listener;
  if (!listener.Listen(0)) return 1;
  std::printf("%d\n", listener.port());
  std::fflush(stdout);
  for (;;) {
    auto connection = std::make_unique<platform::TcpSocket>();
    if (listener.Accept(*connection, kLifetimeMillis)) std::thread(Serve, std::move(connection)).detach();
  }
}
