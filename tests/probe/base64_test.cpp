// Base64 as AUTH LOGIN sends it: standard alphabet and padding, a CR LF after every 76
// characters.
#include "probe/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Base64Encoder, EncodesByTheStandardAndBreaksAfterEveryNineteenthGroup) {
  const std::string bytes57(57, 'a');
  // 57 bytes are 19 groups of 3, and each group becomes 4 characters, which fills the 76-character
  // line exactly.
  const std::string line76 = [] {
    std::string line;
    for (int i = 0; i < 19; ++i) line += "YWFh";
    return line;
  }();
  // The last case also reaches 76 characters, 72 from 18 full groups and 4 from a padded one, yet
  // gets no break: only a full nineteenth group brings it.
  const struct {
    std::string input;
    std::string encoded;
  } cases[] = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"tester", "dGVzdGVy"},
      {"Qv3-pw!x7", "UXYzLXB3IXg3"},
      {"\xff", "/w=="},
      {"a\xfe", "Yf4="},
      {"\xfb\xef\xbe", "++++"},
      {std::string(3, '\0'), "AAAA"},
      {bytes57, line76 + "\r\n"},
      {bytes57 + "a", line76 + "\r\nYQ=="},
      {bytes57 + bytes57, line76 + "\r\n" + line76 + "\r\n"},
      {std::string(56, 'a'), line76.substr(0, 72) + "YWE="},
  };
  // One encoder serves all cases, so a short result after a long one must show nothing left over.
  Base64Encoder encoder;
  for (const auto& c : cases) {
    const char* encoded = encoder.Encode(c.input.data(), c.input.size());
    ASSERT_NE(encoded, nullptr);
    EXPECT_EQ(encoded, c.encoded) << c.input;
  }
}

}  // namespace
