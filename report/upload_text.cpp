/*
 * Builds the two texts an upload attempt needs from its variables and result code. The command
 * line is collected as option and value pairs, the report server going through a split of its own,
 * and then handed to WriteProbeCommandLine in one go. The failure message joins string table
 * labels with the attempt's path, code and mailbox. Neither function keeps any state.
 */
#include "report/upload_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "wire/result_reasons.h"
#include "script/variables.h"
#include "texts/string_table.h"
#include "wire/probe_command_line.h"
#include "wire/result_codes.h"

namespace {

bool IsPortNumber(std::string_view text) {
  // The empty check matters because all_of holds for an empty text, so "host:" would otherwise
  // count as having a port.
  return !text.empty() && text.size() <= 5 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The options that name the report server: "host:port" names its port too, since the server
// arrives as one word and can no longer bring a "-port" option along.
void AddReportServer(std::vector<ProbeArgument>& arguments, const std::string& server) {
  const size_t colon = server.find(':');
  // Splits only at a single colon with a host before it: "mail:587" gives "mail" and "587", while
  // "fe80::1", ":25" and "mail:smtp" stay whole as the host.
  if (colon != std::string::npos && colon > 0 && server.find(':', colon + 1) == std::string::npos &&
      IsPortNumber(std::string_view(server).substr(colon + 1))) {
    arguments.push_back({ProbeOption::kHost, server.substr(0, colon)});
    arguments.push_back({ProbeOption::kPort, server.substr(colon + 1)});
    return;
  }
  arguments.push_back({ProbeOption::kHost, server});
}

}  // namespace

std::string FormatUploadCommandLine(const std::map<std::string, std::string>& variables,
                                    const std::string& outputPath) {
  const auto value = [&variables](const char* name) { return VariableValue(variables, name); };
  // A variable that was never set still adds its option, with an empty value.
  std::vector<ProbeArgument> arguments = {{ProbeOption::kUser, value("$userid")},
                                          {ProbeOption::kPass, value("$pass")},
                                          {ProbeOption::kDomain, value("$domain")}};
  AddReportServer(arguments, value("$rpt-smtp"));
  arguments.push_back({ProbeOption::kEmail, value("$rpt-email")});
  arguments.push_back({ProbeOption::kPath, outputPath});
  return WriteProbeCommandLine(value("$conntest"), kSmtp, arguments);
}

std::string FormatUploadFailureMessage(int code, const std::string& outputPath, const std::string& reportMailbox) {
  const auto text = [](TextId id) { return std::string(StringText(id)); };
  return text(kTextUploadFailed) + "\n\n" +                                          //
         text(kTextPathLabel) + " " + outputPath + "\n\n" +                          //
         text(kTextErrorLabel) + " " + std::to_string(code) + "\n" +                 //
         text(kTextReasonLabel) + " " + StringText(UploadReasonId(code)) + "\n\n" +  //
         text(kTextSendByHand) + " " + reportMailbox + ".  " + text(kTextThankYou);
}
