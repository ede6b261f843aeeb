// The message file as the SMTP probe reads it: text-mode lines, each sent with CR LF.
#include "probe/message_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(ReadMessageFile, SendsEveryLineWithCrLfAndKeepsTheLastOne) {
  const std::string longLine(25000, 'x');  // longer than one read of 10238 characters
  const struct {
    const char* name;
    std::string file;
    std::string message;
  } cases[] = {
      {"LF line ends", "a\nb\n.\n", "a\r\nb\r\n.\r\n"},
      {"CR LF line ends", "a\r\nb\r\n.\r\n", "a\r\nb\r\n.\r\n"},
      {"console line ends lose one CR more", "a\r\r\nb\r\r\n.\r\r\n", "a\r\nb\r\n.\r\n"},
      {"last line without a line feed", "a\nb\n.", "a\r\nb\r\n.\r\n"},
      {"lone CR inside a line", "a\rb\n", "a\rb\r\n"},
      {"empty lines", "\n\n\r\n", "\r\n\r\n\r\n"},
      {"dot lines unchanged", "..x\n.\n", "..x\r\n.\r\n"},
      {"a long line stays whole", "h\n" + longLine + "\n.\n", "h\r\n" + longLine + "\r\n.\r\n"},
      {"a long last line", longLine, longLine + "\r\n"},
      {"empty file", "", ""},
  };
  TempDir dir;
  for (const auto& c : cases) {
    WriteFileBytes(dir / "m.txt", c.file);
    std::string message = "old";
    EXPECT_EQ(ReadMessageFile((dir / "m.txt").c_str(), message), MessageFileStatus::kRead) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
}

TEST(ReadMessageFile, AMissingFileOrAFolderCannotBeRead) {
  TempDir dir;
  std::string message;
  EXPECT_EQ(ReadMessageFile((dir / "missing.txt").c_str(), message), MessageFileStatus::kCannotRead);
  EXPECT_EQ(ReadMessageFile(dir.path().string().c_str(), message), MessageFileStatus::kCannotRead);
}

}  // namespace
