#include "tests/support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

SmallDisk::SmallDisk(const std::string& folder, size_t bytes) : folder_(folder) {
  // The namespace's mounts are kept from the rest of the system in both directions.
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    failure_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
    return;
  }
  const std::string options = "size=" + std::to_string(bytes);
  if (mount("qv3test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    failure_ = "cannot mount a tmpfs on " + folder + ": " + std::strerror(errno);
  }
}

SmallDisk::~SmallDisk() {
  if (mounted()) umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill(const std::string& name) const {
  const int fd = open((folder_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  // tmpfs takes whole pages; what is left of a page goes too.
  while (write(fd, "f", 1) > 0) {
  }
  close(fd);
}
