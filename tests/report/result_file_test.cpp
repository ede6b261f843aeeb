// The result file's exact bytes, the form of its Date line and its failures.
#include "report/result_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/time_zone.h"

namespace {

using Variables = std::map<std::string, std::string>;

const Variables kAccount = {
    {"$userid", "joe"}, {"$email", "joe@mail.example"}, {"$rpt-email", "report@corvane.example"}, {"$pass", "pw"}};

// The file's bytes with the Date line's value, which changes with the clock, checked for its
// form and then replaced by "<date>".
std::string ReadWithoutDate(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  // Only the head is searched: the regular expression engine recurses along the text, which
  // a log of megabytes would take beyond a Windows thread's stack.
  const size_t headEnd = bytes.find("\r\n\r\n");
  const std::string head = bytes.substr(0, headEnd == std::string::npos ? bytes.size() : headEnd + 2);
  static const std::regex kDateLine(std::string("\r\nDate: ") + kUtcMailDatePattern + "\r\n");
  std::smatch found;
  if (!std::regex_search(head, found, kDateLine)) return "no Date line in:\n" + bytes;
  return found.prefix().str() + "\r\nDate: <date>\r\n" + found.suffix().str() + bytes.substr(head.size());
}

const std::string kHeaders =
    "From: \"joe\" <joe@mail.example>\r\n"
    "Subject: [QV3ND] log of joe@mail.example\r\n"
    "To: report@corvane.example\r\n"
    "Date: <date>\r\n"
    "MIME-Version: 1.0\r\n"
    "Return-Path: joe@mail.example\r\n"
    "Content-Type: text/plain\r\n"
    "\r\n";

TEST(WriteResultFile, WritesTheMessageWithCrLfAndDotStuffedLines) {
  const struct {
    const char* name;
    std::string text;
    std::string body;  // what follows the headers
  } cases[] = {
      {"ordinary log", "Corvane connect testing result :\n\nOS: Linux\n\n--****--\nstart testing x\n",
       "Corvane connect testing result :\r\n\r\nOS: Linux\r\n\r\n--****--\r\nstart testing x\r\n\r\n\r\n.\r\n"},
      {"empty log", "", "\r\n\r\n.\r\n"},
      {"NUL bytes kept", std::string("a\0b\n\0.", 6), std::string("a\0b\r\n\0.\r\n\r\n.\r\n", 14)},
      {"last line without line end", "a\nb", "a\r\nb\r\n\r\n.\r\n"},
      {"lone CR kept", "a\rb\nc\r\n", "a\rb\r\nc\r\r\n\r\n\r\n.\r\n"},
      {"dot lines", ".\nx\n.\n..y\nz.\n.", "..\r\nx\r\n..\r\n...y\r\nz.\r\n..\r\n\r\n.\r\n"},
      {"dot after a lone CR is inside a line", "a\r.\n", "a\r.\r\n\r\n\r\n.\r\n"},
  };
  ScopedTimeZone zone("UTC0");
  TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir / "qv3diag.out";
    EXPECT_EQ(WriteResultFile(path, c.text, kAccount), 1) << c.name;
    EXPECT_EQ(ReadWithoutDate(path), kHeaders + c.body) << c.name;
  }
}

TEST(WriteResultFile, UnsetVariablesGiveEmptyFields) {
  ScopedTimeZone zone("UTC0");
  TempDir dir;
  const Variables none;
  ASSERT_EQ(WriteResultFile(dir / "r.out", "log\n", none), 1);
  EXPECT_EQ(ReadWithoutDate(dir / "r.out"),
            "From: \"\" <>\r\n"
            "Subject: [QV3ND] log of \r\n"
            "To: \r\n"
            "Date: <date>\r\n"
            "MIME-Version: 1.0\r\n"
            "Return-Path: \r\n"
            "Content-Type: text/plain\r\n"
            "\r\n"
            "log\r\n\r\n\r\n.\r\n");
  EXPECT_TRUE(none.empty());
}

TEST(WriteResultFile, ASecondWriteLeavesOnlyTheSecondReport) {
  ScopedTimeZone zone("UTC0");
  TempDir dir;
  const std::string path = dir / "qv3diag.out";
  ASSERT_EQ(WriteResultFile(path, std::string(5000, 'x').c_str(), kAccount), 1);
  ASSERT_EQ(WriteResultFile(path, "short\n", kAccount), 1);
  EXPECT_EQ(ReadWithoutDate(path), kHeaders + "short\r\n\r\n\r\n.\r\n");
}

// Replaced, not rewritten in place: whoever holds the previous file (an upload reading it,
// a link to it) keeps it whole.
TEST(WriteResultFile, ANewReportReplacesThePreviousFileInsteadOfRewritingIt) {
  ScopedTimeZone zone("UTC0");
  TempDir dir;
  const std::string path = dir / "qv3diag.out";
  ASSERT_EQ(WriteResultFile(path, "first\n", kAccount), 1);
  std::filesystem::create_hard_link(path, dir / "earlier.out");
  ASSERT_EQ(WriteResultFile(path, "second\n", kAccount), 1);
  EXPECT_EQ(ReadWithoutDate(dir / "earlier.out"), kHeaders + "first\r\n\r\n\r\n.\r\n");
  EXPECT_EQ(ReadWithoutDate(path), kHeaders + "second\r\n\r\n\r\n.\r\n");
  // Through a link, the file it names gets the report and the link stays.
  std::filesystem::create_symlink(path, dir / "link.out");
  ASSERT_EQ(WriteResultFile(dir / "link.out", "third\n", kAccount), 1);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.out"));
  EXPECT_EQ(ReadWithoutDate(path), kHeaders + "third\r\n\r\n\r\n.\r\n");
}

#ifndef _WIN32
// Two runs (two processes) saving to one path at once, and a reader meanwhile: every read
// finds one whole report, never one run's mail followed by the other's tail.
TEST(WriteResultFile, TwoWritersAtOnceEachLeaveOneWholeReport) {
  TempDir dir;
  const std::string path = dir / "qv3diag.out";
  const std::string logs[] = {std::string(300000, 'a') + "\n", std::string(1000, 'b') + "\n"};
  ASSERT_EQ(WriteResultFile(path, logs[1], kAccount), 1);
  const auto whole = [](const std::string& bytes) {
    const size_t body = bytes.find("\r\n\r\n");
    if (body == std::string::npos || !bytes.ends_with("\r\n\r\n\r\n.\r\n")) return false;
    const std::string text = bytes.substr(body + 4, bytes.size() - body - 4 - 9);
    return text == std::string(300000, 'a') || text == std::string(1000, 'b');
  };
  std::vector<pid_t> writers;
  for (const std::string& log : logs) {
    const pid_t writer = fork();
    if (writer == 0) {
      for (int i = 0; i < 20; ++i) {
        if (WriteResultFile(path, log, kAccount) != 1) _exit(1);
      }
      _exit(0);
    }
    ASSERT_GT(writer, 0);
    writers.push_back(writer);
  }
  std::atomic<bool> writing{true};
  std::atomic<int> broken{0};
  std::thread reader([&] {
    while (writing.load()) {
      if (!whole(ReadFileBytes(path))) ++broken;
    }
  });
  for (const pid_t writer : writers) {
    int status = -1;
    EXPECT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  writing.store(false);
  reader.join();
  EXPECT_EQ(broken.load(), 0);
  EXPECT_TRUE(whole(ReadFileBytes(path)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}
#endif

TEST(WriteResultFile, AnswersZeroWhenTheFileCannotBeOpened) {
  TempDir dir;
  EXPECT_EQ(WriteResultFile(dir / "missing/qv3diag.out", "log\n", kAccount), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(WriteResultFile(dir / "folder", "log\n", kAccount), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(WriteResultFile, AnswersZeroWhenWritingFails) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  EXPECT_EQ(WriteResultFile("/dev/full", "log\n", kAccount), 0);  // every write gives "no space left"
}

TEST(WithoutCrBeforeLf, LeavesOutTheCrOfEveryCrLfPair) {
  EXPECT_EQ(WithoutCrBeforeLf("a\r\r\nb\r\nc\rd\n\r\ne\r"), "a\r\nb\nc\rd\n\ne\r");
  EXPECT_EQ(WithoutCrBeforeLf("\r\n\r\n"), "\n\n");
  EXPECT_EQ(WithoutCrBeforeLf(""), "");
}

}  // namespace

namespace {

// The bytes of a body made of `log` cut into pieces of `piece` bytes.
std::string BodyOf(const std::string& log, size_t piece) {
  ResultBody body;
  for (size_t at = 0; at < log.size(); at += piece) body.AddLog(std::string_view(log).substr(at, piece));
  body.EndLog();
  std::string bytes;
  for (const std::string& block : body.blocks()) bytes += block;
  return bytes;
}

// The body made as the log arrives is the body of the whole log, however it was cut: a CR
// at a piece's end waits for what follows it, and a line start carries over.
TEST(ResultBody, MakesTheSameBodyHoweverTheLogArrives) {
  const std::string log = "a\r\r\nb\r\nc\rd\n.e\r\n..f\r\n\r\r\n.\rg\r";
  const std::string expected = "a\r\r\nb\r\nc\rd\r\n..e\r\n...f\r\n\r\r\n..\rg\r";
  for (const size_t piece : {1, 2, 3, 7, 100}) EXPECT_EQ(BodyOf(log, piece), expected) << piece;
}

TEST(ResultBody, ALogOfManyBlocksIsWrittenWhole) {
  ScopedTimeZone zone("UTC0");
  std::string log;
  for (int i = 0; log.size() < 3'500'000; ++i) log += (i % 7 == 0 ? ".line " : "line ") + std::to_string(i) + "\r\r\n";
  TempDir dir;
  ResultBody body;
  for (size_t at = 0; at < log.size(); at += 1022) body.AddLog(std::string_view(log).substr(at, 1022));
  EXPECT_GT(body.blocks().size(), 3u);
  ASSERT_EQ(WriteResultFile(dir / "big.out", body, kAccount), 1);
  WriteResultFile(dir / "whole.out", WithoutCrBeforeLf(log), kAccount);
  // Compared as a whole: a failing EXPECT_EQ would print a line diff of megabytes.
  const std::string blocks = ReadWithoutDate(dir / "big.out");
  const std::string whole = ReadWithoutDate(dir / "whole.out");
  const auto differ = std::mismatch(blocks.begin(), blocks.end(), whole.begin(), whole.end());
  EXPECT_TRUE(blocks == whole) << blocks.size() << " bytes against " << whole.size() << ", apart from byte "
                               << (differ.first - blocks.begin()) << ": "
                               << blocks.substr(differ.first - blocks.begin(), 80);
}

}  // namespace
