#include "report/upload_text.h"

#include <algorithm>
#include <string_view>

#include "platform/command_line.h"
#include "probe/result_codes.h"
#include "script/variables.h"
#include "texts/string_table.h"

namespace {

using platform::QuoteCommandLineWord;
using platform::WordPlace;

bool IsPortNumber(std::string_view text) {
  return !text.empty() && text.size() <= 5 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The words that name the report server: "host:port" names its port too, since the server
// arrives as one word and can no longer bring a "-port" option along.
std::string ReportServerWords(const std::string& server) {
  const size_t colon = server.find(':');
  if (colon != std::string::npos && colon > 0 && server.find(':', colon + 1) == std::string::npos &&
      IsPortNumber(std::string_view(server).substr(colon + 1))) {
    return QuoteCommandLineWord(server.substr(0, colon)) + " -port " + server.substr(colon + 1);
  }
  return QuoteCommandLineWord(server);
}

}  // namespace

std::string FormatUploadCommandLine(const std::map<std::string, std::string>& variables,
                                    const std::string& outputPath) {
  const auto word = [&variables](const char* name) { return QuoteCommandLineWord(VariableValue(variables, name)); };
  return QuoteCommandLineWord(VariableValue(variables, "$conntest"), WordPlace::kProgram) + " -case SMTP -user " +
         word("$userid") + " -pass " + word("$pass") + " -domain " + word("$domain") + " -host " +
         ReportServerWords(VariableValue(variables, "$rpt-smtp")) + " -email " + word("$rpt-email") + " -path " +
         QuoteCommandLineWord(outputPath, WordPlace::kQuotedArgument);
}

int UploadFailureReasonId(int code) {
  switch (code) {
    case kAuthRefused:
    case kCloseNotAcknowledged:
    case kHeloRefused:
    case kMailFromRefused:
    case kRcptToRefused:
    case kDataRefused:
    case kMessageRefused:
      return 106;
    case kUserRefused:
      return 104;
    case kPasswordRefused:
      return 105;
    case kMessageFileMissing:
      return 107;
    default:
      return 108;
  }
}

std::string FormatUploadFailureMessage(int code, const std::string& outputPath, const std::string& reportMailbox) {
  const auto text = [](int id) { return std::string(StringText(id)); };
  return text(134) + "\n\n" +                                                  //
         text(135) + " " + outputPath + "\n\n" +                               //
         text(136) + " " + std::to_string(code) + "\n" +                       //
         text(137) + " " + StringText(UploadFailureReasonId(code)) + "\n\n" +  //
         text(138) + " " + reportMailbox + ".  " + text(139);
}
