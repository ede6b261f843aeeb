#include "report/upload_text.h"

#include <algorithm>
#include <string_view>

#include "platform/command_line.h"
#include "probe/result_reasons.h"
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

std::string FormatUploadFailureMessage(int code, const std::string& outputPath, const std::string& reportMailbox) {
  const auto text = [](TextId id) { return std::string(StringText(id)); };
  return text(kTextUploadFailed) + "\n\n" +                                          //
         text(kTextPathLabel) + " " + outputPath + "\n\n" +                          //
         text(kTextErrorLabel) + " " + std::to_string(code) + "\n" +                 //
         text(kTextReasonLabel) + " " + StringText(UploadReasonId(code)) + "\n\n" +  //
         text(kTextSendByHand) + " " + reportMailbox + ".  " + text(kTextThankYou);
}
