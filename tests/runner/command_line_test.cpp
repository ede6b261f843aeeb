// Command lines split into a child's words by the Windows rules, and the program search.
#include <gtest/gtest.h>
#include <stdlib.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks how a command line is split into words and how a program name becomes a path. The
// splitting cases are a table of lines with their expected words, run through one loop on either
// platform. The search has separate tests for Windows and elsewhere, which place real files in
// temporary folders as decoys. Some of them change PATH and the working directory, which the whole
// process shares, so they must put both back before they end.
struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

const SplitCase kSplitCases[] = {
    {"ipconfig /all", {"ipconfig", "/all"}},
    {"ping  -c 4\t127.0.0.1 ", {"ping", "-c", "4", "127.0.0.1"}},
    {"   nslookup host", {"nslookup", "host"}},
    {"", {""}},
    {"prog", {"prog"}},
    {"prog \"hello there.txt\"", {"prog", "hello there.txt"}},
    {"prog \"C:\\Hello there.txt\"", {"prog", "C:\\Hello there.txt"}},
    {"prog \"hello\\\"there\"", {"prog", "hello\"there"}},
    {"prog \"hello\\\\\"", {"prog", "hello\\"}},
    {"prog a\\\\\\b", {"prog", "a\\\\\\b"}},
    {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
    {"prog a\\\\\\\\\"b c\" d", {"prog", "a\\\\b c", "d"}},
    {"prog ab\"c d\"e f", {"prog", "abc de", "f"}},
    {"prog \"\" x", {"prog", "", "x"}},
    {"prog \"a\"\"b\"", {"prog", "a\"b"}},
    {"prog \"a\"\" b\"", {"prog", "a\"", "b"}},
    {"prog \"\"\"a\"\"\"", {"prog", "\"a\""}},
    {"prog \"unterminated text", {"prog", "unterminated text"}},
    {"\"C:\\Program Files\\qv3nd.exe\" -case HTTP", {"C:\\Program Files\\qv3nd.exe", "-case", "HTTP"}},
    {"\"quoted\"tail next", {"quoted", "tail", "next"}},
    {"dir\\\"name x", {"dir\\\"name", "x"}},
    {"qv3nd -case SMTP -pass \"two words\" -domain d",
     {"qv3nd", "-case", "SMTP", "-pass", "two words", "-domain", "d"}},
};

TEST(SplitCommandLine, FollowsTheWindowsRules) {
  for (const SplitCase& c : kSplitCases) {
    EXPECT_EQ(platform::SplitCommandLine(c.line), c.words) << "command line: " << c.line;
  }
}

#ifdef _WIN32
// The call returns the length without the terminating null, which becomes the string's length.
std::string SystemFolder() {
  char folder[MAX_PATH];
  return std::string(folder, GetSystemDirectoryA(folder, sizeof folder));
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(FindProgram, TakesTheSystemsToolsFromTheSystemFolderOnly) {
  EXPECT_EQ(Lower(platform::FindProgram("ping")), Lower(SystemFolder() + "\\ping.exe"));
  EXPECT_EQ(Lower(platform::FindProgram("PING.EXE")), Lower(SystemFolder() + "\\PING.EXE"));
  // A ping.exe in a downloads folder that is also the working folder and first on PATH.
  TempDir downloads;
  WriteFileBytes(downloads / "ping.exe", "MZ");
  // This file has no namesake in the system folder, so finding it shows that the folder on PATH
  // really is searched and ping.exe there was passed over.
  WriteFileBytes(downloads / "only-here.exe", "MZ");
  const std::filesystem::path savedDirectory = std::filesystem::current_path();
  {
    const ScopedEnvironment path("PATH", downloads.path().string() + ";" + getenv("PATH"));
    std::filesystem::current_path(downloads.path());
    EXPECT_EQ(Lower(platform::FindProgram("ping")), Lower(SystemFolder() + "\\ping.exe"));
    EXPECT_EQ(platform::FindProgram("only-here"), downloads / "only-here.exe");
  }
  // PATH is restored here but the working folder is still the downloads folder, so an empty result
  // shows that the working folder is not searched.
  EXPECT_EQ(platform::FindProgram("only-here"), "");
  std::filesystem::current_path(savedDirectory);
  EXPECT_EQ(platform::FindProgram("qv3-no-such-program"), "");
  EXPECT_EQ(platform::FindProgram(""), "");
}

TEST(FindProgram, FindsThisProgramBesideItselfInAnyLetterCase) {
  for (const char* name : {"runner_tests", "runner_tests.exe", "RUNNER_TESTS.EXE"}) {
    EXPECT_EQ(platform::FindProgram(name), platform::ExecutablePath()) << name;
  }
}

// No file is created for these names: a name with a folder in it is not looked up, and ".exe" is
// added only where an extension is lacking.
TEST(FindProgram, TakesAPathAsItIsWithTheProgramSuffix) {
  EXPECT_EQ(platform::FindProgram(".\\relative\\tool"), ".\\relative\\tool.exe");
  EXPECT_EQ(platform::FindProgram("C:/tools/tool.com"), "C:/tools/tool.com");
}
#else
std::string SelfFolder() { return std::filesystem::path(platform::ExecutablePath()).parent_path().string(); }

TEST(FindProgram, LooksInTheExecutablesFolderThenOnPath) {
  EXPECT_EQ(platform::FindProgram("runner_tests"), SelfFolder() + "/runner_tests");
  const std::string shell = platform::FindProgram("sh");
  EXPECT_EQ(std::filesystem::path(shell).filename(), "sh");
  EXPECT_TRUE(std::filesystem::path(shell).is_absolute()) << shell;
  EXPECT_EQ(platform::FindProgram("./relative/tool"), "./relative/tool");
  EXPECT_EQ(platform::FindProgram("qv3-no-such-program"), "");
  EXPECT_EQ(platform::FindProgram(""), "");
}

TEST(FindProgram, TheExecutablesFolderComesBeforePathAndTheWorkingDirectoryIsNotSearched) {
  TempDir dir;
  const std::string decoy = dir / "runner_tests";
  WriteFileBytes(decoy, "#!/bin/sh\n");
  // The decoys get the execute permission, so they can't be passed over merely for not being
  // executable.
  std::filesystem::permissions(decoy, std::filesystem::perms::owner_all);
  WriteFileBytes(dir / "only-here", "#!/bin/sh\n");
  std::filesystem::permissions(dir / "only-here", std::filesystem::perms::owner_all);
  // Copied into a string, since the pointer from getenv may not survive the setenv below.
  const std::string savedPath = getenv("PATH");
  const std::filesystem::path savedDirectory = std::filesystem::current_path();
  setenv("PATH", (dir.path().string() + ":" + savedPath).c_str(), 1);
  EXPECT_EQ(platform::FindProgram("runner_tests"), SelfFolder() + "/runner_tests");
  EXPECT_EQ(platform::FindProgram("only-here"), dir / "only-here");
  setenv("PATH", savedPath.c_str(), 1);
  std::filesystem::current_path(dir.path());
  // With PATH restored, only the working directory could still supply this file.
  EXPECT_EQ(platform::FindProgram("only-here"), "");
  std::filesystem::current_path(savedDirectory);
}

#endif

}  // namespace
