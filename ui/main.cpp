// qv3nd: started with "-case NAME" it is the console probe; otherwise the wizard.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "probe/probe_mode.h"
#include "texts/string_table.h"
#include "ui/wizard_start.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (!platform::StartSockets()) {
    std::fprintf(stderr, "qv3nd: %s\n", StringText(103));
    return 1;
  }
  if (RunProbeCommandLine(words)) return 0;
  return StartWizard(argc, argv);
}
