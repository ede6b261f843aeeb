// The program's start: a probe run never loads the window system, even with no display at
// all, and the wizard without a display ends at once with its one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "wire/result_codes.h"

namespace {

// Starts the real program as a child under altered environments and judges it by exit status and
// output. A probe run must end with 0 and stay free of Qt, while a wizard that cannot start must
// end with 2 and a line telling why. The scoped objects have to be alive when RunQv3nd is called,
// since the child takes its environment from them.
TEST(ProgramStart, AProbeRunLoadsNoQtAndNeedsNoDisplay) {
  const ScopedNoDisplay noDisplay;
  // The dynamic loader names every library it loads.
  const ScopedEnvironment loaderLog{"LD_DEBUG", "files"};
  const ProgramRun run = RunQv3nd({"-case", "DNS", "x"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.output.find(kResultLabel), std::string::npos);
  // Without this check the two searches below would pass on an output that holds no loader lines
  // at all.
  EXPECT_NE(run.output.find("file=libc.so"), std::string::npos) << "the loader's log is missing";
  EXPECT_EQ(run.output.find("libQt6"), std::string::npos);
  EXPECT_EQ(run.output.find("qv3nd-wizard"), std::string::npos);
}

TEST(ProgramStart, TheWizardWithoutADisplaySaysSoAndEnds) {
  const ScopedNoDisplay noDisplay;
  const ProgramRun run = RunQv3nd({});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.output.find("qv3nd: no display to show the wizard on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                            "the probe mode (-case NAME) needs none\n"),
            std::string::npos)
      << run.output;
}

TEST(ProgramStart, AnUnreachableDisplayEndsWithALineInsteadOfAnAbort) {
  const ScopedNoDisplay noDisplay;
  // Set after noDisplay, so that the program finds a display named and gets as far as trying to
  // open it.
  const ScopedEnvironment unreachable{"DISPLAY", ":97"};
  const ScopedEnvironment x11{"QT_QPA_PLATFORM", "xcb"};
  const ProgramRun run = RunQv3nd({});
  EXPECT_EQ(run.exitStatus, 2) << run.output;
  EXPECT_NE(run.output.find("qv3nd: the wizard cannot open its windows ("), std::string::npos) << run.output;
}

TEST(ProgramStart, AProgramWithoutItsWizardModuleSaysSoAndItsProbeModeWorks) {
  const ScopedNoDisplay noDisplay;
  const TempDir dir;
  const std::string copy = dir / "qv3nd";
  // The program is copied alone into an empty directory, so no wizard module lies beside it. The
  // copy comes before the variable below is set, while Qv3ndPath still gives the built program.
  std::filesystem::copy_file(Qv3ndPath(), copy);
  const ScopedEnvironment underTest{"QV3ND_UNDER_TEST", copy};
  const ProgramRun run = RunQv3nd({});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.output.find("qv3nd: the wizard cannot be loaded ("), std::string::npos) << run.output;
  // The same copy still serves a probe, which does not need the module.
  EXPECT_EQ(RunQv3nd({"-case", "DNS", "x"}).exitStatus, 0);
}

}  // namespace
