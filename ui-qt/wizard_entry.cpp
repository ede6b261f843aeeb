// The wizard module's entry point, which the program opens when the wizard starts.
#include "ui-qt/wizard.h"

extern "C" __attribute__((visibility("default"))) int qv3nd_wizard_main(int argc, char** argv) {
  return RunWizard(argc, argv);
}
