// What the nginx of a test serves and logs, in its folders: the same on every platform.
#include <filesystem>

#include "tests/support/nginx_server.h"
#include "tests/support/temp_dir.h"

std::string NginxServer::errorLog() const { return ReadFileBytes((folder() / "error.log").string()); }

void NginxServer::ServeProbePages(size_t downloadBytes) const {
  WriteFileBytes(root() + "/index.html", "<html>qv3</html>\n");
  std::filesystem::create_directories(root() + "/qv3nd");
  WriteFileBytes(root() + "/qv3nd/download", std::string(downloadBytes, 'd'));
}
