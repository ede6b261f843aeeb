// qv3nd: started with "-batch" it runs the test script from a terminal, with "-case NAME" it is
// the console probe; otherwise the wizard.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/wizard_start.h"
#include "batch/batch_mode.h"
#include "platform/socket.h"
#include "probe/probe_mode.h"
#include "texts/string_table.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv, argv + argc);
  if (const std::optional<int> status = RunBatchCommandLine(words)) return *status;
  if (!platform::StartSockets()) {
    std::fprintf(stderr, "qv3nd: %s\n", StringText(kTextSocketsNotStarted));
    return 1;
  }
  if (RunProbeCommandLine(words)) return 0;
  return StartWizard(argc, argv);
}
