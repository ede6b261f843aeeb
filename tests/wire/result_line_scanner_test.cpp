// Finding the result line in a child's output however the output is cut into pieces.
#include "wire/result_line_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/result_codes.h"

namespace {

const std::string kLabel = kResultLabel;

struct Scanned {
  bool hasCode;
  int code;
};

Scanned Scan(const std::vector<std::string>& pieces) {
  ResultLineScanner scanner;
  for (const std::string& piece : pieces) scanner.Feed(piece);
  scanner.Finish();
  return {scanner.HasCode(), scanner.code()};
}

TEST(ResultLineScanner, FindsTheLabelAndNumberAcrossPieces) {
  const std::string line = "\r\r\n" + kLabel + "90003\r\r\nUpload Speed.: 0.00 KB/sec\r\r\n";
  const struct {
    const char* name;
    std::vector<std::string> pieces;
  } cases[] = {
      {"one piece", {"> QUIT\r\r\n" + line}},
      {"label split", {"> QUIT" + line.substr(0, 7), line.substr(7)}},
      {"number split", {line.substr(0, 16), line.substr(16)}},
      {"label and number apart", {line.substr(0, 13), line.substr(13)}},
      {"every byte apart",
       [&line] {
         std::vector<std::string> bytes;
         for (char byte : line) bytes.emplace_back(1, byte);
         return bytes;
       }()},
  };
  for (const auto& c : cases) {
    const Scanned scanned = Scan(c.pieces);
    EXPECT_TRUE(scanned.hasCode) << c.name;
    EXPECT_EQ(scanned.code, 90003) << c.name;
  }
}

TEST(ResultLineScanner, ReadsTheNumberAsADecimalConversionDoes) {
  const struct {
    std::string output;
    bool hasCode;
    int code;
  } cases[] = {
      {"no result line\r\n", false, 0},
      {"", false, 0},
      {kLabel + "\r\n", false, 0},
      {kLabel + "x12\r\n", false, 0},
      {kLabel + "-\r\n", false, 0},
      {kLabel + "0", true, 0},  // a number that runs to the end of the output
      {kLabel + " \t\r\n10061\r\n", true, 10061},
      {kLabel + "-5x", true, -5},
      {kLabel + "+7", true, 7},
      {kLabel + "99999999999", true, 2147483647},
      {kLabel + "-99999999999", true, -2147483647 - 1},
      {kLabel.substr(0, 4) + kLabel + "12", true, 12},       // a false start of the label
      {kLabel + kLabel + "34", true, 34},                    // a label without number, then another
      {kLabel + "1\r\n" + kLabel + "0\r\n", true, 0},        // the last result line counts
      {kLabel + "1\r\n" + kLabel + "none\r\n", true, 1},     // a later label without number changes nothing
      {kLabel.substr(1) + "1\r\n", false, 0},                // the label must be whole
      {"\xA6\x5E\xB6\xC7\xBF\xF9\xBB\x7E:5\r\n", false, 0},  // the label ends in a space
  };
  for (const auto& c : cases) {
    const Scanned scanned = Scan({c.output});
    EXPECT_EQ(scanned.hasCode, c.hasCode) << c.output;
    if (c.hasCode) {
      EXPECT_EQ(scanned.code, c.code) << c.output;
    }
  }
}

}  // namespace
