// The meanings of the result codes, as the run's verdicts give them.
#include "wire/result_reasons.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The texts are matched whole, so rewording a meaning, even by a comma or a bracketed hint, needs
// the same change in this table. The codes fall into ranges: 0 for success, the 90000s for the
// probes' own verdicts, and the small and 10000s numbers as Windows and Winsock number their
// errors.
TEST(ResultMeaning, NamesEveryCodeOfTheProbesAndTheCommonSocketErrors) {
  const struct {
    int code;
    const char* meaning;
  } cases[] = {
      {0, "the test ran to its end"},
      {90000, "the server sent no greeting or reply"},
      {90001, "the server refused the login"},
      {90002, "the user name was refused"},
      {90003, "the password was refused"},
      {90004, "the server did not acknowledge the end of the session"},
      {90005, "the web server did not answer 200 OK"},
      {90100, "the server refused the greeting (HELO)"},
      {90101, "the server refused the sender"},
      {90102, "the server refused the recipient"},
      {90103, "the server refused to take a message (DATA)"},
      {90104, "the server did not accept the message"},
      {90105, "the message file cannot be opened"},
      {90200, "the mailbox listing did not end"},
      {90201, "the server did not hand out the first message (the mailbox may be empty)"},
      // What a fetch's file cannot be saved for.
      {3, "the file's folder does not exist"},
      {5, "the file may not be written"},
      {19, "the disk is write-protected"},
      {112, "the disk is full"},
      {206, "the file name is too long"},
      {1117, "the disk failed while the file was written"},
      {10048, "the address is in use already"},
      {10054, "the server reset the connection"},
      {10055, "the system is short of memory for connections"},
      {10060, "no answer in time"},
      {10061, "the server refused the connection"},
      {10065, "the host cannot be reached"},
      {11001, "the host name cannot be found"},
      {11002, "the name server did not answer in time"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row, named by
  // its code.
  for (const auto& c : cases) EXPECT_EQ(ResultMeaning(c.code), c.meaning) << c.code;
}

// 10047 sits just below the known 10048, so a lookup that took the nearest entry would fail here.
// The -1 shows that the fallback keeps the sign.
TEST(ResultMeaning, GivesACodeItDoesNotKnowByItsNumber) {
  EXPECT_EQ(ResultMeaning(10047), "error 10047");
  EXPECT_EQ(ResultMeaning(-1), "error -1");
}

TEST(ResultReasons, HoldEachCodeOnceWithAMeaningOfItsOwn) {
  // A set's insert gives second as false when the value is there already, which turns each
  // insertion into the duplicate check. The meanings are held as std::string, so they are compared
  // by their characters and not by address.
  std::set<int> codes;
  std::set<std::string> meanings;
  for (const ResultReason& reason : ResultReasons()) {
    EXPECT_TRUE(codes.insert(reason.code).second) << reason.code;
    EXPECT_TRUE(meanings.insert(reason.meaning).second) << reason.meaning;
  }
}

}  // namespace
