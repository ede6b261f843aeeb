#include "report/upload_text.h"

#include "probe/result_codes.h"
#include "script/variables.h"
#include "texts/string_table.h"

std::string FormatUploadCommandLine(const std::map<std::string, std::string>& variables,
                                    const std::string& outputPath) {
  const auto value = [&variables](const char* name) { return VariableValue(variables, name); };
  return value("$conntest") + " -case SMTP -user " + value("$userid") + " -pass " + value("$pass") + " -domain " +
         value("$domain") + " -host " + value("$rpt-smtp") + " -email " + value("$rpt-email") + " -path \"" +
         outputPath + "\"";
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
