// The program started as a user starts it, by a double click or its Start-menu entry: a
// window program without a console, the splash, then the setup page; its close box ends the
// program with status 0. QV3_START_ENTRY names the installed Start-menu entry to start it by.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-win32/dialog_driver.h"
#include "ui-win32/wide_text.h"
#include "wizard/page_template.h"

namespace {

// The windows of the started program: of `process`, or, for a start through the shell that
// names no process (a shortcut), of any other process, the first setup page telling which.
struct ProcessWindows {
  DWORD process;
  std::vector<std::string> captions;
  std::vector<std::string> classes;
  HWND setup = nullptr;
};

BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<ProcessWindows*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  const bool started = found->process == 0 ? process != GetCurrentProcessId() : process == found->process;
  if (!started || !IsWindowVisible(window)) return TRUE;
  wchar_t windowClass[64] = {};
  GetClassNameW(window, windowClass, 64);
  found->classes.push_back(Utf8(windowClass));
  found->captions.push_back(TextOf(window));
  if (found->captions.back() == SetupTemplate().caption && found->setup == nullptr) {
    found->setup = window;
    found->process = process;
  }
  return TRUE;
}

TEST(ProgramStart, WithoutOptionsTheSplashThenTheSetupPageShowAndNoConsole) {
  TempDir dir;
  const char* entry = std::getenv("QV3_START_ENTRY");
  const std::wstring file = Wide(entry != nullptr && *entry != '\0' ? entry : Qv3ndPath());
  const std::wstring folder = Wide(dir.path().string());
  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  start.fMask = SEE_MASK_NOCLOSEPROCESS;
  start.lpFile = file.c_str();
  // The Start-menu entry brings its own working folder.
  start.lpDirectory = entry != nullptr && *entry != '\0' ? nullptr : folder.c_str();
  start.nShow = SW_SHOWNORMAL;
  ASSERT_TRUE(ShellExecuteExW(&start)) << GetLastError();
  ProcessWindows seen{start.hProcess != nullptr ? GetProcessId(start.hProcess) : 0, {}, {}};
  bool splash = false;
  const bool setupShown = WaitUntil(
      [&] {
        seen.captions.clear();
        seen.classes.clear();
        EnumWindows(Collect, reinterpret_cast<LPARAM>(&seen));
        for (const std::string& caption : seen.captions) splash = splash || caption.empty();
        return seen.setup != nullptr;
      },
      30000);
  EXPECT_TRUE(splash);
  EXPECT_TRUE(setupShown);
  for (const std::string& windowClass : seen.classes) EXPECT_NE(windowClass, "ConsoleWindowClass");
  if (start.hProcess == nullptr && seen.process != 0) {
    start.hProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, seen.process);
  }
  ASSERT_NE(start.hProcess, nullptr);
  if (seen.setup != nullptr) PressCloseBox(seen.setup);
  const bool ended = WaitForSingleObject(start.hProcess, 20000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(start.hProcess, 1);
  DWORD status = 1;
  GetExitCodeProcess(start.hProcess, &status);
  CloseHandle(start.hProcess);
  EXPECT_TRUE(ended);
  EXPECT_EQ(status, 0u);
}

}  // namespace
