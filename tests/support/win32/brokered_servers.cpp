// nginx and the mail servers of a Windows test, started and stopped by the server broker.
#include <cstdlib>
#include <sstream>

#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"
#include "tests/support/server_broker.h"

namespace {

// A Linux path as wine's drive Z: shows the root of the Linux file system.
std::filesystem::path FromLinux(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) c = c == '/' ? '\\' : c;
  return windows;
}

bool SendAll(platform::TcpSocket& connection, const std::string& text) {
  return connection.Send(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

std::string ReceiveLine(platform::TcpSocket& connection) {
  std::string line;
  char c = 0;
  while (connection.Receive(&c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

bool BrokeredServers::Start(const std::string& kind, const std::string& directives, std::vector<int>& ports) {
  const char* broker = std::getenv("QV3_SERVER_BROKER");
  if (broker == nullptr || !connection_.Connect("127.0.0.1", std::atoi(broker))) {
    failure_ = "no server broker (QV3_SERVER_BROKER)";
    return false;
  }
  // Starting the mail servers takes a while; a test keeps its servers as long as it runs.
  connection_.SetTimeouts(platform::TcpSocket::kDefaultConnectTimeoutMillis, 3600 * 1000);
  if (!SendAll(connection_, kind + "\n" + std::to_string(directives.size()) + "\n" + directives)) {
    failure_ = "the server broker took no request";
    return false;
  }
  std::istringstream answer(ReceiveLine(connection_));
  std::string status;
  answer >> status;
  if (status != "OK") {
    std::getline(answer, failure_);
    failure_ = "the server broker: " + failure_;
    return false;
  }
  std::string word;
  while (answer >> word && word.front() != '/') ports.push_back(std::atoi(word.c_str()));
  std::string rest;
  std::getline(answer, rest);
  folder_ = FromLinux(word + rest);
  return true;
}

// A network namespace is a Linux test's; on Windows nginx is on 127.0.0.1 alone.
NginxServer::NginxServer(const std::string& serverDirectives, const NginxPlace& place) {
  if (place.address != "127.0.0.1" || !place.netns.empty()) return;
  std::vector<int> ports;
  if (server_.Start(kBrokeredNginx, serverDirectives, ports) && ports.size() == 1) port_ = ports[0];
}

NginxServer::~NginxServer() = default;

std::filesystem::path NginxServer::folder() const { return server_.folder(); }

MailServers::MailServers() {
  std::vector<int> ports;
  started_ = servers_.Start(kBrokeredMail, "", ports) && ports.size() == 3;
  if (started_) {
    smtpPort_ = ports[0];
    pop3Port_ = ports[1];
    imapPort_ = ports[2];
  }
  failure_ = servers_.failure();
}

MailServers::~MailServers() = default;

std::filesystem::path MailServers::folder() const { return servers_.folder(); }
