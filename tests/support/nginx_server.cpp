/*
 * Runs one nginx for a test from a temporary folder holding its configuration, pages, logs and
 * process id. The constructor tries up to five free ports and sets port_ only once nginx has
 * reported success; the destructor uses the pid file to end the server before the folder goes.
 */
#include "tests/support/nginx_server.h"

#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/socket.h"

namespace {

// A port free at this moment; nginx binds it right after (a lost race is retried).
int FreePort() {
  platform::TcpListener probe;
  return probe.Listen(0) ? probe.port() : 0;
}

std::string Configuration(const std::string& dir, const std::string& address, int port,
                          const std::string& serverDirectives) {
  // With "daemon on" the command returns once nginx is set up, so its exit status can tell whether
  // the port was bound. The temporary paths keep nginx out of the system's folders.
  return "daemon on;\n"
         "worker_processes 1;\n"
         "pid " +
         dir +
         "/nginx.pid;\n"
         "error_log " +
         dir +
         "/error.log;\n"
         "events { worker_connections 64; }\n"
         "http {\n"
         "  access_log off;\n"
         "  default_type application/octet-stream;\n"
         "  client_body_temp_path " +
         dir +
         "/body;\n"
         "  proxy_temp_path " +
         dir +
         "/proxy;\n"
         "  fastcgi_temp_path " +
         dir +
         "/fastcgi;\n"
         "  uwsgi_temp_path " +
         dir +
         "/uwsgi;\n"
         "  scgi_temp_path " +
         dir +
         "/scgi;\n"
         "  server {\n"
         "    listen " +
         address + ":" + std::to_string(port) +
         ";\n"
         "    root " +
         dir + "/www;\n" + serverDirectives +
         "\n  }\n"
         "}\n";
}

}  // namespace

NginxServer::NginxServer(const std::string& serverDirectives, const NginxPlace& place) {
  const std::string dir = folder_.path().string();
  std::filesystem::create_directory(root());
  // Started by root, nginx lets its worker run as another user, who must be able to read the
  // pages.
  std::filesystem::permissions(root(), std::filesystem::perms::all);
  for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
    const int port = FreePort();
    WriteFileBytes(folder_ / "nginx.conf", Configuration(dir, place.address, port, serverDirectives));
    const std::string inNamespace = place.netns.empty() ? "" : "ip netns exec '" + place.netns + "' ";
    const std::string command =
        inNamespace + "nginx -p '" + dir + "' -c '" + dir + "/nginx.conf' 2>>'" + dir + "/error.log'";
    // A failed start leaves port_ at 0, and the loop goes on with another port.
    if (std::system(command.c_str()) == 0) port_ = port;
  }
}

std::filesystem::path NginxServer::folder() const { return folder_.path(); }

// QUIT lets nginx finish open requests; the wait after it is limited to about two seconds.
NginxServer::~NginxServer() {
  if (!started()) return;
  const std::string pidFile = folder_ / "nginx.pid";
  const std::string command = "kill -QUIT $(cat '" + pidFile + "') 2>/dev/null";
  std::system(command.c_str());
  // Wait for the master to remove its pid file, so the folder can go.
  for (int i = 0; i < 100 && std::filesystem::exists(pidFile); ++i) platform::SleepMillis(20);
}
