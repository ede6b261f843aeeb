#include "tests/support/shaped_link.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

// A name no other test process on the machine uses at the same time.
std::string UniqueName() {
  static std::atomic<int> made{0};
  return "qv3-" + std::to_string(getpid()) + "-" + std::to_string(made++);
}

// Runs the link script; its messages, when it fails, or an empty text when it worked.
std::string RunScript(const std::string& arguments) {
  const TempDir folder;
  const std::string log = folder / "log";
  const std::string command = std::string("'") + QV3_SHAPED_LINK_SCRIPT + "' " + arguments + " >'" + log + "' 2>&1";
  if (std::system(command.c_str()) == 0) return {};
  const std::string said = ReadFileBytes(log);
  return said.empty() ? "the link script failed" : said;
}

}  // namespace

ShapedLink::ShapedLink(const std::string& rate) : name_(UniqueName()) {
  if (geteuid() != 0) {
    whyNot_ = "making network namespaces needs root";
    return;
  }
  const std::string failed = RunScript("create " + name_ + " " + rate);
  if (!failed.empty()) whyNot_ = "no shaped link could be made: " + failed;
}

ShapedLink::~ShapedLink() {
  if (ready()) RunScript("remove " + name_);
}

ScopedNamespace::ScopedNamespace(const std::string& name) {
  home_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int target = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  entered_ = home_ >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
  if (target >= 0) close(target);
}

ScopedNamespace::~ScopedNamespace() {
  if (entered_) setns(home_, CLONE_NEWNET);
  if (home_ >= 0) close(home_);
}
