// qv3nd: started with "-case NAME" it is the console probe; otherwise the wizard.
#include <cstdio>
#include <string>
#include <vector>

#include "probe/probe_mode.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (RunProbeCommandLine(words)) return 0;
  std::fputs("qv3nd: this build has no wizard; run a probe with -case NAME and its options\n", stderr);
  return 2;
}
