// A real nginx on 127.0.0.1 with a private configuration, for the tests that need a web
// server: started in its own folder, stopped by its own process id. A Windows test under
// wine has it started for it by the server broker (server_broker.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#ifdef _WIN32
#include "tests/support/server_broker.h"
#endif

/// Where nginx listens: on 127.0.0.1 here, or on an address inside a network namespace.
struct NginxPlace {
  std::string address = "127.0.0.1";
  std::string netns;  // empty: the test's own network
};

class NginxServer {
 public:
  /// Starts nginx serving `root()` with `serverDirectives` added to its one server block
  /// (locations, rate limits). Check `started()` before use.
  explicit NginxServer(const std::string& serverDirectives = "", const NginxPlace& place = {});
  ~NginxServer();

  bool started() const { return port_ != 0; }
  /// The server's folder: its configuration, logs and root().
  std::filesystem::path folder() const;
  int port() const { return port_; }
  /// The folder the server serves files from.
  std::string root() const { return (folder() / "www").string(); }
  /// The error log, for a failure message.
  std::string errorLog() const;
  /// Serves what a test script's HTTP and TRTR lines fetch: a page at "/" and `downloadBytes`
  /// bytes at the default download path.
  void ServeProbePages(size_t downloadBytes) const;

 private:
#ifdef _WIN32
  BrokeredServers server_;
#else
  TempDir folder_;
#endif
  int port_ = 0;
};
